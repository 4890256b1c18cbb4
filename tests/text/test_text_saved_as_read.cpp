// A text the plug-in changed through the text model is saved from the model and reads back as held; a
// text the model holds as read is saved as it was written, spans, ids, classes and white space included.
#include "../artwork/artworkFixture.h"
#include "aip/qoraipArt.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextRange.h"
#include "core/qorcoreTextCharFeatures.h"
#include "core/qorcoreTextPara.h"
#include "core/qorcoreTextRange.h"
#include "core/qorcoreTextStory.h"
#include "document/Art.h"
#include "document/Document.h"
#include "document/Workspace.h"
#include "svg/Svg.h"
#include "text/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace textSavedTest {

using qor::core::TextRange;

// Two texts: the rows change the first, the second is never touched. Their spans as written.
const std::string kChangedSpans = "Alpha <tspan id=\"b\" class=\"c\" fill=\"#0000ff\">beta</tspan>  gamma";
const std::string kKeptSpans = "<tspan id=\"k\" class=\"c\" dx=\"2\">kept</tspan>\n  as   written ";

class TextSaved : public artworktest::Artwork
{
protected:
  void TearDown() override
  {
    EXPECT_EQ(engine().liveRefs(), 0) << "every engine reference was given back";
    Artwork::TearDown();
  }

public:
  hostsim::TextEngine& engine() { return app.area<hostsim::TextEngine>(); }

  // A client range over [start, end) of the frame with that id.
  std::unique_ptr<TextRange> range(hostsim::Art* frame, int32_t start, int32_t end)
  {
    qor::aip::Art art(handleOf(frame));
    qor::aip::ObjectRef<qor::aip::TextRange> impl(art.textArt()->textRange());
    auto r = std::make_unique<TextRange>(impl.get());
    r->setRange(start, end);
    return r;
  }

  // The size of [start, end) through a range, or -1 where none is assigned.
  double sizeOf(hostsim::Art* frame, int32_t start, int32_t end)
  {
    double size = 0;
    return range(frame, start, end)->charFeatures22()->getCharAttribute6(size) ? size : -1;
  }

  void setSize(hostsim::Art* frame, int32_t start, int32_t end, double size)
  {
    std::unique_ptr<TextRange> r = range(frame, start, end);
    std::unique_ptr<qor::core::TextCharFeatures> f = r->charFeatures22();
    f->setCharAttribute6(size);
    r->position28(*f);
  }

  // What the program holds of a text and what the same text read back holds: the story, where it stands,
  // and the runs of the model with their features.
  void expectSameText(hostsim::Art* held, hostsim::Art* back, const std::string& what)
  {
    ASSERT_TRUE(held && back) << what;
    EXPECT_EQ(back->more().text, held->more().text) << what;
    EXPECT_EQ(hostsim::TextEngine::anchor(*back), hostsim::TextEngine::anchor(*held)) << what;
    const auto& a = engine().model(held).runs;
    const auto& b = engine().model(back).runs;
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].length, b[i].length) << what << ", run " << i;
      EXPECT_TRUE(a[i].attrs == b[i].attrs) << what << ", run " << i;
    }
  }
};

TEST_F(TextSaved, OnlyATextTheProgramChangedIsWrittenFromTheTextModel)
{
  using Change = std::function<void(TextSaved&, hostsim::Document&, hostsim::Art*)>;
  struct Row
  {
    const char* what;
    Change change;
    bool anew; // whether the first text is written from the model
  } rows[] = {
      {"nothing changed", [](TextSaved&, hostsim::Document&, hostsim::Art*) {}, false},
      {"features read, none set",
       [](TextSaved& t, hostsim::Document&, hostsim::Art* f) {
         EXPECT_EQ(t.sizeOf(f, 6, 10), -1);
         EXPECT_EQ(t.range(f, 0, 4)->contents("\n"), "Alph");
       },
       false},
      {"a character feature set",
       [](TextSaved& t, hostsim::Document&, hostsim::Art* f) { t.setSize(f, 6, 10, 20); }, true},
      {"a character feature set and put back as it was",
       [](TextSaved& t, hostsim::Document&, hostsim::Art* f) {
         std::unique_ptr<TextRange> beta = t.range(f, 6, 10);
         std::unique_ptr<qor::core::TextCharFeatures> before = beta->charFeatures22();
         t.setSize(f, 6, 10, 20);
         beta->position29(*before);
       },
       false},
      {"a paragraph feature set",
       [](TextSaved& t, hostsim::Document&, hostsim::Art* f) {
         std::unique_ptr<TextRange> r = t.range(f, 0, 3);
         std::unique_ptr<qor::core::TextParaFeatures> pf = r->paraFeatures23();
         pf->setComposerEngine(20);
         r->position31(*pf);
       },
       true},
      {"a story attribute set",
       [](TextSaved& t, hostsim::Document&, hostsim::Art* f) {
         t.range(f, 0, 1)->story()->position14(2, 77);
       },
       true},
      {"the story's characters changed",
       [](TextSaved&, hostsim::Document&, hostsim::Art* f) { f->editMore().text = "Alpha beta delta"; },
       true},
      {"the text moved",
       [](TextSaved&, hostsim::Document&, hostsim::Art* f) {
         f->transform(hostsim::Matrix{1, 0, 0, 1, 3, -4});
       },
       true},
  };
  const std::string drawing = "<text id='changed' x='10' y='30' font-size='12'>" + kChangedSpans +
                              "</text><g><text id='kept' x='10' y='60' xml:space='preserve'>" + kKeptSpans +
                              "</text></g>";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    hostsim::Document* doc = open(drawing);
    ASSERT_TRUE(doc);
    row.change(*this, *doc, doc->findById("changed"));
    const std::string saved = hostsim::Svg::write(*doc);
    EXPECT_EQ(saved.find(kChangedSpans) == std::string::npos, row.anew) << saved;
    EXPECT_NE(saved.find(kKeptSpans), std::string::npos) << "the other text as written\n" << saved;
    std::string error;
    hostsim::Document* back = hostsim::Workspace::instance().openSvgText(saved, "back", error);
    ASSERT_TRUE(back) << error;
    for (const char* id : {"changed", "kept"})
      expectSameText(doc->findById(id), back->findById(id), std::string(row.what) + ", " + id + "\n" + saved);
  }
}

// A copy of a text is another text: it is written from its own model, so that the ids of the spans the
// first was written with are not written twice.
TEST_F(TextSaved, ACopyOfATextIsWrittenFromItsOwnModel)
{
  hostsim::Document* doc = open("<text id='t' x='10' y='30'><tspan id='s'>one</tspan> two</text>");
  ASSERT_TRUE(doc);
  hostsim::Art* text = doc->findById("t");
  hostsim::Art* copy = doc->duplicate(text);
  copy->insertAfter(text);
  const std::string saved = hostsim::Svg::write(*doc);
  EXPECT_EQ(saved.find("id=\"s\""), saved.rfind("id=\"s\"")) << saved;
  EXPECT_NE(saved.find("<tspan id=\"s\">one</tspan> two"), std::string::npos)
      << "the text itself as written\n"
      << saved;
  EXPECT_NE(saved.find(">one two</text>"), std::string::npos) << "the copy from its model\n" << saved;
}

// A symbol is saved as written while what it holds is as read: a text in it changed through the text
// model makes it written anew, with the change.
TEST_F(TextSaved, ASymbolHoldingAChangedTextIsWrittenAnew)
{
  hostsim::Document* doc =
      open("<symbol id='y'><text id='t' x='1' y='9'>ab<tspan id='s'>cd</tspan></text></symbol>"
           "<use href='#y' x='20'/>");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->live<hostsim::Symbol>().size(), 1u);
  auto textIn = [](hostsim::Document& d) {
    hostsim::Art* found = nullptr;
    for (hostsim::Art* a = d.live<hostsim::Symbol>().front()->art; a && !found; a = a->first)
      if (a->type == hostsim::Art::kTextFrame)
        found = a;
    return found;
  };
  hostsim::Art* text = textIn(*doc);
  ASSERT_TRUE(text);
  EXPECT_NE(hostsim::Svg::write(*doc).find("ab<tspan id=\"s\">cd</tspan>"), std::string::npos);
  setSize(text, 2, 4, 20);
  const std::string saved = hostsim::Svg::write(*doc);
  EXPECT_EQ(saved.find("ab<tspan id=\"s\">cd</tspan>"), std::string::npos) << saved;
  std::string error;
  hostsim::Document* back = hostsim::Workspace::instance().openSvgText(saved, "back", error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->live<hostsim::Symbol>().size(), 1u) << saved;
  EXPECT_EQ(sizeOf(textIn(*back), 2, 4), 20) << saved;
}

} // namespace textSavedTest
