// Style preferences: each style is kept as a "__"-key object in the preference file, read back field
// by field with defaults for missing or mistyped members, and written in place.
#include "core/qorcoreDashStyleMapPref.h"
#include "core/qorcoreDashStylePref.h"
#include "aip/qoraipPersistentDictionary.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreFillStyleMapPref.h"
#include "core/qorcoreFillStylePref.h"
#include "core/qorcorePathStyleMapPref.h"
#include "core/qorcorePathStylePref.h"
#include "core/qorcoreStrokeStyleMapPref.h"
#include "core/qorcoreStrokeStylePref.h"
#include "styleFixture.h"

#include <climits>

using namespace qor::core;
using prefstylesTest::Styles;

namespace prefstylesTest {

// The stored object of ArtColor(0.25), exactly as toJSON writes it, with its keys in sorted order.
// The fill, stroke and classification tests splice it in wherever a colour member is expected, so
// any change to how an art colour is written must change this text too.
const char *const grayQuarter = "{\"__c1\":0.25,\"__c2\":0,\"__c3\":0,\"__c4\":0,\"__customFlags\":1,"
                                "\"__customName\":\"\",\"__customTint\":1,\"__customType\":0,\"__type\":0}";

// The count is the number of lengths unless given.
DashStyle dash(std::initializer_list<double> lengths, double offset, int count = INT_MIN) {
    // Takes at most DashStyle::kMaxLengths values, because i indexes d.lengths directly. Slots
    // past the listed ones keep the value DashStyle's constructor gives them.
    DashStyle d;
    int i = 0;
    for (double l : lengths) d.lengths[i++] = l;
    // INT_MIN means no count was given. So dash({4, 2}, 1) gets count 2, while dash({1, 2, 3, 4},
    // 0.5, -3) keeps -3. This lets tests build counts that disagree with the lengths, which the
    // writer must then clamp.
    d.count = int16_t(count == INT_MIN ? i : count);
    d.offset = offset;
    return d;
}

// A stroke with every member set, shared by the round-trip, in-place and handle tests. Written
// out, it is the strokeText of EveryStyleRoundTripsThroughTheFile: RoundCap becomes "round" and
// BevelJoin becomes "bevel".
StrokeStyle stroke() {
    StrokeStyle s;
    s.color = ArtColor(0.25);
    s.overprint = true;
    s.width = 2.5;
    s.dash = dash({4, 2}, 1);
    s.cap = RoundCap;
    s.join = BevelJoin;
    s.miterLimit = 4;
    return s;
}

// Compares all kMaxLengths slots, not only the first count. A stale length left behind past the
// count would therefore fail too. The what text names which dash differed.
void expectSameDash(const DashStyle &a, const DashStyle &b, const std::string &what) {
    EXPECT_EQ(a.count, b.count) << what;
    EXPECT_EQ(a.offset, b.offset) << what;
    for (int i = 0; i < DashStyle::kMaxLengths; ++i) EXPECT_EQ(a.lengths[i], b.lengths[i]) << what << " length " << i;
}

// Member-by-member comparison of two strokes; the nested dash goes through expectSameDash with its
// own label.
void expectSameStroke(const StrokeStyle &a, const StrokeStyle &b) {
    EXPECT_TRUE(a.color == b.color);
    EXPECT_EQ(a.overprint, b.overprint);
    EXPECT_EQ(a.width, b.width);
    expectSameDash(a.dash, b.dash, "stroke dash");
    EXPECT_EQ(a.cap, b.cap);
    EXPECT_EQ(a.join, b.join);
    EXPECT_EQ(a.miterLimit, b.miterLimit);
}

} // namespace prefstylesTest

using namespace prefstylesTest;

// Checks the handle's JSON first, then the exact bytes on disk. The saved root "Prefs" holds
// SaveCount, __vn and __vs beside the stored key, and every nested object or array opens on a line
// of its own.
TEST_F(Styles, ADashStyleIsStoredByteForByteInTheFile) {
    DashStylePref pref(dash({4, 2}, 1), "dash");
    ASSERT_FALSE(pref.isEmpty());
    EXPECT_EQ(pref.dataType(), PrefDataType::DashStyle);
    // Members come out in key order, __ct, __lens, __off. A count of 2 writes exactly two lengths.
    EXPECT_EQ(pref.toJSON(), "{\"__ct\":2,\"__lens\":[4,2],\"__off\":1}");
    Preferences back = saveAndLoad(pref);
    // Tab indents; on disk each line ends in CR CR LF.
    EXPECT_EQ(prefsTest::readBytes(path), "{\r\r\n\t\"Prefs\":\r\r\n\t{\r\r\n\t\t\"SaveCount\":1,\r\r\n\t\t\"__vn\":0,\r\r\n"
                                          "\t\t\"__vs\":\"\",\r\r\n\t\t\"dash\":\r\r\n\t\t{\r\r\n\t\t\t\"__ct\":2,\r\r\n"
                                          "\t\t\t\"__lens\":\r\r\n\t\t\t[\r\r\n\t\t\t\t4,\r\r\n\t\t\t\t2\r\r\n\t\t\t],\r\r\n"
                                          "\t\t\t\"__off\":1\r\r\n\t\t}\r\r\n\t}\r\r\n}");
    // member returns null when the loaded object is classified as another kind. So this assertion
    // also checks that the file's object is still recognised as a dash style after a save and
    // load.
    std::unique_ptr<DashStylePref> read = member<DashStylePref>(back, "dash");
    ASSERT_TRUE(read);
    expectSameDash(read->dashStyleValue(), dash({4, 2}, 1), "file");
}

TEST_F(Styles, EveryStyleRoundTripsThroughTheFile) {
    FillStyle fill;
    fill.color = ArtColor(0.25);
    fill.overprint = true;
    PathStyle path;
    path.useFill = true;
    path.fill = fill;
    path.useStroke = true;
    path.stroke = stroke();
    path.evenOdd = true;
    path.resolution = 1200;
    // strokeText is reused as the "__s" member in the path style's expected JSON. The nested
    // stroke must therefore be written exactly like the stand-alone stroke, colour and dash
    // included.
    const std::string strokeText = std::string("{\"__cap\":\"round\",\"__col\":") + grayQuarter +
                                   ",\"__dash\":{\"__ct\":2,\"__lens\":[4,2],\"__off\":1},\"__jn\":\"bevel\",\"__ml\":4,"
                                   "\"__oprnt\":true,\"__w\":2.5}";

    FillStylePref fillPref(fill, "fill");
    StrokeStylePref strokePref(stroke(), "stroke");
    PathStylePref pathPref(path, "path");
    EXPECT_EQ(fillPref.toJSON(), std::string("{\"__col\":") + grayQuarter + ",\"__oprnt\":true}");
    EXPECT_EQ(strokePref.toJSON(), strokeText);
    // The path style nests the whole fill under "__f" and the whole stroke under "__s". The
    // resolution 1200 appears as an integer in the text.
    EXPECT_EQ(pathPref.toJSON(), std::string("{\"__eo\":true,\"__f\":") + fillPref.toJSON() +
                                     ",\"__res\":1200,\"__s\":" + strokeText + ",\"__uf\":true,\"__us\":true}");

    Preferences prefs;
    ASSERT_TRUE(prefs.load(this->path));
    // The casts give the braced list a single element type, const PrefData *, so the range-for can
    // deduce an initializer_list over three different handle classes.
    for (const PrefData *p : {static_cast<const PrefData *>(&fillPref), static_cast<const PrefData *>(&strokePref),
                              static_cast<const PrefData *>(&pathPref)})
        ASSERT_TRUE(prefs.addPref(*p));
    ASSERT_TRUE(prefs.save(this->path));
    Preferences back;
    ASSERT_TRUE(back.load(this->path));

    // Each key is read back through member, which fails unless the loaded object is classified as
    // the same class that wrote it.
    std::unique_ptr<FillStylePref> f = member<FillStylePref>(back, "fill");
    ASSERT_TRUE(f) << "a stored fill is recognised by its art colour";
    EXPECT_EQ(f->dataType(), PrefDataType::FillStyle);
    EXPECT_TRUE(f->fillStyleValue().color == fill.color);
    EXPECT_TRUE(f->fillStyleValue().overprint);

    std::unique_ptr<StrokeStylePref> s = member<StrokeStylePref>(back, "stroke");
    ASSERT_TRUE(s);
    expectSameStroke(s->strokeStyleValue(), stroke());

    std::unique_ptr<PathStylePref> p = member<PathStylePref>(back, "path");
    ASSERT_TRUE(p);
    PathStyle read = p->pathStyleValue();
    EXPECT_TRUE(read.useFill && read.useStroke && read.evenOdd);
    EXPECT_EQ(read.resolution, 1200);
    EXPECT_TRUE(read.fill.color == fill.color);
    EXPECT_TRUE(read.fill.overprint);
    expectSameStroke(read.stroke, stroke());
}

TEST_F(Styles, MapsKeepEveryKnownAndUnknownFlag) {
    // Every flag false, every flag true, and a mix that puts each flag next to its opposite.
    PathStyle::Map mixed(false);
    mixed.fill.overprint = true;
    mixed.useStroke = true;
    // In a Map, each dash length is a flag, so true is stored into a length slot here.
    mixed.stroke.dash.lengths[1] = true;
    mixed.stroke.dash.lengths[5] = true;
    mixed.stroke.dash.offset = true;
    mixed.stroke.join = true;
    mixed.resolution = true;
    // The cases are every flag false, every flag true, and the mix.
    const PathStyle::Map cases[] = {PathStyle::Map(false), PathStyle::Map(true), mixed};
    int n = 0;
    for (const PathStyle::Map &m : cases) {
        SCOPED_TRACE(n);
        // n++ runs after to_string, so the keys are "map0", "map1" and "map2". Each case goes
        // through its own fresh file, and SCOPED_TRACE reports which one failed.
        PathStyleMapPref pref(m, "map" + std::to_string(n++));
        Preferences back = saveAndLoad(pref);
        std::unique_ptr<PathStyleMapPref> read = member<PathStyleMapPref>(back, pref.key());
        ASSERT_TRUE(read);
        PathStyle::Map r = read->pathStyleMapValue();
        EXPECT_EQ(r.useFill, m.useFill);
        EXPECT_EQ(r.fill.color, m.fill.color);
        EXPECT_EQ(r.fill.overprint, m.fill.overprint);
        EXPECT_EQ(r.useStroke, m.useStroke);
        EXPECT_EQ(r.stroke.color, m.stroke.color);
        EXPECT_EQ(r.stroke.overprint, m.stroke.overprint);
        EXPECT_EQ(r.stroke.width, m.stroke.width);
        EXPECT_EQ(r.stroke.dash.count, m.stroke.dash.count);
        EXPECT_EQ(r.stroke.dash.offset, m.stroke.dash.offset);
        for (int i = 0; i < DashStyle::kMaxLengths; ++i) EXPECT_EQ(r.stroke.dash.lengths[i], m.stroke.dash.lengths[i]);
        EXPECT_EQ(r.stroke.cap, m.stroke.cap);
        EXPECT_EQ(r.stroke.join, m.stroke.join);
        EXPECT_EQ(r.stroke.miterLimit, m.stroke.miterLimit);
        EXPECT_EQ(r.evenOdd, m.evenOdd);
        EXPECT_EQ(r.resolution, m.resolution);
    }
    DashStyle::Map dm(false);
    dm.lengths[2] = true;
    // All six length flags are written whatever their value, each under a key ending in "Kn", in
    // key order.
    EXPECT_EQ(DashStyleMapPref(dm, "d").toJSON(),
              "{\"__ctKn\":false,\"__lensKn\":[false,false,true,false,false,false],\"__offKn\":false}");
    EXPECT_EQ(FillStyleMapPref(FillStyle::Map(true), "f").toJSON(), "{\"__colKn\":true,\"__oprntKn\":true}");
}

TEST_F(Styles, MapsReadMissingShortAndMistypedFlagsAsUnknown) {
    // "__lensKn" is read by index whatever its length; entries of another kind are unknown.
    std::unique_ptr<DashStyleMapPref> d =
        parsed<DashStyleMapPref>("{\"__ctKn\":1,\"__offKn\":true,\"__lensKn\":[true,\"true\",1,true]}");
    ASSERT_TRUE(d);
    DashStyle::Map m = d->dashStyleMapValue();
    // "__ctKn":1 is a number rather than a boolean, so count reads as unknown (false).
    EXPECT_FALSE(m.count);
    EXPECT_TRUE(m.offset);
    // Entry 0 is true. Entry 1 is a string and entry 2 a number, so both are unknown. Entry 3 is
    // true. Entries 4 and 5 lie past the four-entry array, so they are unknown.
    const bool expected[6] = {true, false, false, true, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.lengths[i], expected[i]) << i;

    // "__dashKn":[true] is an array, not a dash map object. Every dash flag, lengths[0] included,
    // therefore reads unknown, while the boolean "__wKn" still counts.
    std::unique_ptr<StrokeStyleMapPref> s = parsed<StrokeStyleMapPref>("{\"__wKn\":true,\"__dashKn\":[true]}");
    ASSERT_TRUE(s);
    StrokeStyle::Map sm = s->strokeStyleMapValue();
    EXPECT_TRUE(sm.width);
    EXPECT_FALSE(sm.color || sm.overprint || sm.cap || sm.join || sm.miterLimit || sm.dash.count || sm.dash.lengths[0]);
}

TEST_F(Styles, DashCountsAreLimitedToSixEntries) {
    // Written: at most six entries, whatever the count's sign.
    EXPECT_EQ(DashStylePref(dash({1, 2, 3, 4, 5, 6}, 0, 9), "d").toJSON(),
              "{\"__ct\":6,\"__lens\":[1,2,3,4,5,6],\"__off\":0}");
    EXPECT_EQ(DashStylePref(dash({1, 2, 3, 4}, 0.5, -3), "d").toJSON(), "{\"__ct\":3,\"__lens\":[1,2,3],\"__off\":0.5}");

    // Read: the low 16 bits of the count, at most six; lengths only as far as both count and array go.
    struct Case {
        const char *json;
        // The count expected after reading. A negative count survives reading, but then no lengths
        // are read.
        int16_t count;
        // Exactly six slots are expected per row, since the loop below indexes all six.
        std::vector<double> lengths;
    } cases[] = {
        {"{\"__ct\":10,\"__off\":0,\"__lens\":[1,2,3,4,5,6,7,8]}", 6, {1, 2, 3, 4, 5, 6}},
        {"{\"__ct\":4,\"__off\":0,\"__lens\":[1,2]}", 4, {1, 2, 0, 0, 0, 0}},
        {"{\"__ct\":-2,\"__off\":0,\"__lens\":[1,2]}", -2, {0, 0, 0, 0, 0, 0}},
        {"{\"__ct\":65538,\"__off\":0,\"__lens\":[1,2,3]}", 2, {1, 2, 0, 0, 0, 0}},
        {"{\"__ct\":3,\"__off\":0,\"__lens\":[1,\"2\",3]}", 3, {1, 0, 3, 0, 0, 0}},
        {"{\"__ct\":\"3\",\"__off\":\"1\",\"__lens\":{\"a\":1}}", 0, {0, 0, 0, 0, 0, 0}},
    };
    // Traced: 10 is capped to 6, reading lengths 1 to 6. 4 over a two-entry array reads 1 and 2,
    // then zeros. -2 stays -2 with no lengths. 65538 is 65536 + 2, so its low 16 bits give 2. The
    // string "2" leaves slot 1 at zero. A string count, a string offset and an object in place of
    // lengths all read as zero.
    for (const Case &c : cases) {
        std::unique_ptr<DashStylePref> d = parsed<DashStylePref>(c.json);
        ASSERT_TRUE(d) << c.json;
        DashStyle v = d->dashStyleValue();
        EXPECT_EQ(v.count, c.count) << c.json;
        // Every row stores offset 0 or a non-number, so the offset always reads 0.0.
        EXPECT_EQ(v.offset, 0.0) << c.json;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(v.lengths[i], c.lengths[i]) << c.json << " length " << i;
    }
}

TEST_F(Styles, StrokesReadMissingAndMistypedMembersAsDefaults) {
    // Cap and join names are matched exactly; a code without a name is written as "".
    StrokeStyle odd = stroke();
    // 130 and 7 are codes with no name, so both are written as "". The handle then reads its own
    // "" back, which matches no name, and the defaults ButtCap and MiterJoin come out.
    odd.cap = StrokeCap(130);
    odd.join = StrokeJoin(7);
    StrokeStylePref pref(odd, "s");
    EXPECT_NE(pref.toJSON().find("\"__cap\":\"\""), std::string::npos);
    EXPECT_NE(pref.toJSON().find("\"__jn\":\"\""), std::string::npos);
    EXPECT_EQ(pref.strokeStyleValue().cap, ButtCap);
    EXPECT_EQ(pref.strokeStyleValue().join, MiterJoin);

    // Each member is wrong in one way. "Round" differs only in case, the width is a string,
    // overprint a number, the miter limit a boolean, the colour an RGB object rather than an art
    // colour, and the dash an array. Only the join "round" reads as written.
    std::unique_ptr<StrokeStylePref> s = parsed<StrokeStylePref>(
        "{\"__cap\":\"Round\",\"__jn\":\"round\",\"__w\":\"wide\",\"__oprnt\":1,\"__ml\":true,"
        "\"__col\":{\"__r\":1,\"__g\":0,\"__b\":0,\"__o\":1},\"__dash\":[4,2]}");
    ASSERT_TRUE(s);
    StrokeStyle v = s->strokeStyleValue();
    EXPECT_EQ(v.cap, ButtCap);
    EXPECT_EQ(v.join, RoundJoin);
    EXPECT_EQ(v.width, 0.0);
    EXPECT_FALSE(v.overprint);
    EXPECT_EQ(v.miterLimit, 0.0);
    EXPECT_EQ(v.color.colorType(), ArtColor().colorType()) << "a colour object is no art colour";
    // A dash given as an array rather than an object reads count 0.
    EXPECT_EQ(v.dash.count, 0);

    // A nested dash that is an object but lacks members reads its missing fields as defaults.
    std::unique_ptr<StrokeStylePref> partial = parsed<StrokeStylePref>("{\"__dash\":{\"__off\":3}}");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->strokeStyleValue().dash.offset, 3.0);
    EXPECT_EQ(partial->strokeStyleValue().dash.count, 0);
}

TEST_F(Styles, DefaultPathStyleKeepsItsResolution) {
    PathStylePref pref(PathStyle(), "p");
    // A default PathStyle writes resolution 800. Both the file round trip and the empty object
    // "{}" below must read 800 back, so the reader's default for a missing member and the
    // constructor's default agree.
    EXPECT_NE(pref.toJSON().find("\"__res\":800"), std::string::npos);
    Preferences back = saveAndLoad(pref);
    std::unique_ptr<PathStylePref> read = member<PathStylePref>(back, "p");
    ASSERT_TRUE(read);
    PathStyle v = read->pathStyleValue();
    EXPECT_EQ(v.resolution, 800.0);
    EXPECT_EQ(v.stroke.cap, ButtCap);
    EXPECT_EQ(v.stroke.join, MiterJoin);
    EXPECT_FALSE(v.useFill || v.useStroke || v.evenOdd);
    // With every member missing the defaults come back too.
    std::unique_ptr<PathStylePref> bare = parsed<PathStylePref>("{}");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->pathStyleValue().resolution, 800.0);
}

TEST_F(Styles, WritingChangesTheDocumentInPlace) {
    PathStyle style;
    style.stroke = stroke();
    PathStylePref made(style, "p");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(path));
    ASSERT_TRUE(prefs.addPref(made));
    ASSERT_TRUE(prefs.save(path));

    // A client added members by hand inside "__s" and at the top of the path style.
    std::string text = prefsTest::readBytes(path);
    // Replacing zero characters inserts in front of the match. "__w" occurs only inside the stroke
    // "__s". "__eo" is the path style's first member, so "topByHand" lands at the path style's top
    // level.
    text.replace(text.find("\"__w\""), 0, "\"byHand\":1,");
    text.replace(text.find("\"__eo\""), 0, "\"topByHand\":2,");
    prefsTest::writeBytes(path, text);
    Preferences doc;
    ASSERT_TRUE(doc.load(path));
    std::unique_ptr<PathStylePref> p = member<PathStylePref>(doc, "p");
    ASSERT_TRUE(p);
    // Two writes in a row: first a four-entry dash with a new width and resolution, then a
    // two-entry dash. The second write must shrink the stored __lens array, not just overwrite its
    // first two entries.
    style.stroke.dash = dash({4, 2, 4, 2}, 0);
    style.stroke.width = 7;
    style.resolution = 600;
    // setPathStyle writes into the object of the loaded document doc, and doc.save then persists
    // it over the hand-edited file.
    ASSERT_TRUE(p->setPathStyle(style));
    style.stroke.dash = dash({5, 1}, 0);
    ASSERT_TRUE(p->setPathStyle(style));
    ASSERT_TRUE(doc.save(path));

    Preferences back;
    ASSERT_TRUE(back.load(path));
    std::unique_ptr<PathStylePref> read = member<PathStylePref>(back, "p");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pathStyleValue().resolution, 600);
    EXPECT_EQ(read->pathStyleValue().stroke.width, 7);
    expectSameDash(read->pathStyleValue().stroke.dash, dash({5, 1}, 0), "rewritten");
    // "__s" is replaced as a whole; the dash that shrank from four entries to two keeps exactly two.
    const std::string saved = prefsTest::readBytes(path);
    // With the lower-case b, this search cannot match "topByHand". The stroke's hand-added member
    // is gone, while the top-level one stays.
    EXPECT_EQ(saved.find("byHand\""), std::string::npos);
    EXPECT_NE(saved.find("\"topByHand\":2"), std::string::npos);
    EXPECT_NE(read->toJSON().find("\"__lens\":[5,1]"), std::string::npos);
}

TEST_F(Styles, AWriteOverAMemberOfAnotherKindLeavesItAndReportsFalse) {
    std::unique_ptr<DashStylePref> d = parsed<DashStylePref>("{\"__ct\":\"two\",\"__lens\":[9],\"__off\":0}");
    ASSERT_TRUE(d);
    // "__ct" holds a string, so the write cannot replace it and returns false. The __lens and
    // __off members are still written, as the JSON check shows.
    EXPECT_FALSE(d->setDashStyle(dash({4, 2}, 1)));
    // The members of the right kind took the new value; the string stays.
    EXPECT_EQ(d->toJSON(), "{\"__ct\":\"two\",\"__lens\":[4,2],\"__off\":1}");
}

TEST_F(Styles, HandlesShareTheRecordOfTheirStoredObject) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(path));
    ASSERT_TRUE(prefs.addPref(StrokeStylePref(stroke(), "s")));
    std::unique_ptr<StrokeStylePref> a = member<StrokeStylePref>(prefs, "s");
    std::unique_ptr<StrokeStylePref> b = member<StrokeStylePref>(prefs, "s");
    ASSERT_TRUE(a && b);
    // Two handles from two getPref calls on one key compare equal.
    EXPECT_TRUE(*a == *b);
    // clone keeps both the concrete class and the data type of the handle.
    std::unique_ptr<PrefData> clone(a->clone());
    EXPECT_EQ(clone->dataType(), PrefDataType::StrokeStyle);
    EXPECT_TRUE(dynamic_cast<StrokeStylePref *>(clone.get()));
    EXPECT_TRUE(*clone == *a);

    // Writing through one handle shows through the other.
    StrokeStyle thin = stroke();
    thin.width = 0.25;
    ASSERT_TRUE(a->setStrokeStyle(thin));
    // b sees a's write with no reload, because both handles work on the same stored object.
    EXPECT_EQ(b->strokeStyleValue().width, 0.25);

    // Adopting a stored object that already has a record shares that record.
    DashStylePref built(dash({3}, 0), "d");
    // The registry size is noted so the adoption below can be shown to add no record.
    const size_t registered = PrefData::reachableGlobals()->prefRegistry.size();
    // built's node is retained, wrapped in a new dictionary and handed to the handle. Because that
    // node already has a record, the handle's implementation is the same object as built's.
    DashStylePref adopted(new qor::aip::PersistentDictionary(qor::json::Node::retain(prefDataImpl(built)->nodeRef())));
    EXPECT_TRUE(adopted == built);
    EXPECT_EQ(PrefData::reachableGlobals()->prefRegistry.size(), registered);
    EXPECT_EQ(prefDataImpl(adopted), prefDataImpl(built));
    EXPECT_TRUE(adopted.setDashStyle(dash({8}, 0)));
    // The write through adopted appears when reading built, since both use one record.
    EXPECT_EQ(built.dashStyleValue().lengths[0], 8);

    // a and b hold two records of one node, a's registered: b going leaves a's entry in place, so a new
    // handle adopting the node still shares a's record.
    b.reset();
    // After b is reset, a's registry entry is still in place, so a new handle over the same node
    // again gets a's record.
    StrokeStylePref again(new qor::aip::PersistentDictionary(qor::json::Node::retain(prefDataImpl(*a)->nodeRef())));
    EXPECT_EQ(prefDataImpl(again), prefDataImpl(*a));
}

TEST_F(Styles, ASpotColourFillIsMadeAgainWhenRead) {
    FillStyle fill;
    fill.color = ArtColor(0.3);
    // setCustom makes a spot colour named "Brand" in the current document, which exists because
    // the fixture opened an empty SVG document.
    ASSERT_TRUE(fill.color.setCustom("Brand", 0.5, 1));
    Preferences back = saveAndLoad(FillStylePref(fill, "spot"));
    std::unique_ptr<FillStylePref> read = member<FillStylePref>(back, "spot");
    ASSERT_TRUE(read);
    ArtColor colour = read->fillStyleValue().color;
    // After saving and loading, the read colour carries the same name, flags and type, so the
    // reader made the spot colour again.
    EXPECT_EQ(colour.customName(), "Brand");
    EXPECT_EQ(colour.customFlags(), fill.color.customFlags());
    EXPECT_EQ(colour.colorType(), fill.color.colorType());
}

TEST_F(Styles, StoredObjectsAreToldApartByTheirMembers) {
    const std::string col = grayQuarter;
    // The smallest member sets of each kind. A map uses the same keys with "Kn" added, and its
    // values may be of any type.
    const std::string dashObj = "{\"__ct\":0,\"__lens\":[],\"__off\":0}";
    const std::string dashMap = "{\"__ctKn\":true,\"__lensKn\":[],\"__offKn\":true}";
    const std::string strokeObj = "{\"__cap\":\"\",\"__col\":" + col + ",\"__dash\":" + dashObj +
                                  ",\"__jn\":\"\",\"__ml\":0,\"__oprnt\":false,\"__w\":0}";
    const std::string strokeMap = "{\"__capKn\":0,\"__colKn\":0,\"__dashKn\":" + dashMap +
                                  ",\"__jnKn\":0,\"__mlKn\":0,\"__oprntKn\":0,\"__wKn\":0}";
    const std::string fillObj = "{\"__col\":" + col + ",\"__oprnt\":0}";
    const std::string fillMap = "{\"__colKn\":0,\"__oprntKn\":0}";
    struct Case {
        std::string json;
        PrefDataType type;
    } cases[] = {
        {dashObj, PrefDataType::DashStyle},
        {dashMap, PrefDataType::DashStyleMap},
        {"{\"__ct\":0,\"__ctKn\":0,\"__lens\":0,\"__lensKn\":0,\"__off\":0,\"__offKn\":0}", PrefDataType::DashStyleMap},
        {"{\"__ct\":0,\"__lens\":[]}", PrefDataType::Dictionary},
        {"{\"__col\":" + col + ",\"__ct\":0,\"__lens\":[],\"__off\":0,\"__oprnt\":0}", PrefDataType::DashStyle},
        {fillObj, PrefDataType::FillStyle},
        {"{\"__col\":{\"__b\":0,\"__g\":0,\"__o\":1,\"__r\":0},\"__oprnt\":0}", PrefDataType::FillStyle},
        {"{\"__col\":1,\"__oprnt\":0}", PrefDataType::Dictionary},
        {fillMap, PrefDataType::FillStyleMap},
        {strokeObj, PrefDataType::StrokeStyle},
        {strokeMap, PrefDataType::StrokeStyleMap},
        {"{\"__eo\":0,\"__f\":" + fillObj + ",\"__res\":0,\"__s\":" + strokeObj + ",\"__uf\":0,\"__us\":0}",
         PrefDataType::PathStyle},
        {"{\"__eoKn\":0,\"__fKn\":" + fillMap + ",\"__resKn\":0,\"__sKn\":" + strokeMap + ",\"__ufKn\":0,\"__usKn\":0}",
         PrefDataType::PathStyleMap},
        {"{\"__eo\":0,\"__f\":" + fillMap + ",\"__res\":0,\"__s\":" + strokeObj + ",\"__uf\":0,\"__us\":0}",
         PrefDataType::Dictionary},
        // A nested style is looked up as its member: a dash that also holds a point's members is a point,
        // so this is no stroke style, only the fill style its colour and overprint make it.
        {"{\"__cap\":\"\",\"__col\":" + col +
             ",\"__dash\":{\"__ct\":0,\"__lens\":[],\"__off\":0,\"__x\":0,\"__y\":0},\"__jn\":\"\",\"__ml\":0,"
             "\"__oprnt\":false,\"__w\":0}",
         PrefDataType::FillStyle},
    };
    // Further rows: plain and Kn members together give a dash map, and a dash without __off is a
    // plain dictionary. A full dash plus __col and __oprnt stays a dash style, not a fill. A
    // number colour is no fill. A path whose __f is a fill map is a plain dictionary.
    for (const Case &c : cases) {
        std::unique_ptr<PrefData> p = PrefData::fromJSON(c.json);
        ASSERT_TRUE(p) << c.json;
        // dataType reports the class that fromJSON chose from the members.
        EXPECT_EQ(p->dataType(), c.type) << c.json;
    }
}

TEST_F(Styles, EmptyHandlesReadDefaultsAndRefuseWrites) {
    FillStylePref empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.setFillStyle(FillStyle()));
    EXPECT_EQ(empty.fillStyleValue().color.colorType(), ArtColor().colorType());
    EXPECT_FALSE(empty.fillStyleValue().overprint);
    // An empty handle writes "" as its JSON.
    EXPECT_EQ(empty.toJSON(), "");
    // A handle over a value that is no object reads defaults too.
    std::unique_ptr<PrefData> number = PrefData::fromJSON("3");
    // A stroke handle over the number 3 reads the default width of 0 and refuses writes. The
    // number itself is left as "3".
    StrokeStylePref overNumber(*number);
    EXPECT_EQ(overNumber.strokeStyleValue().width, 0.0);
    EXPECT_FALSE(overNumber.setStrokeStyle(stroke()));
    EXPECT_EQ(number->toJSON(), "3");
}

// A plain TEST with no fixture: the plug-in never started here, so its globals are unreachable.
TEST(StylesWithoutPlugin, HandlesStayEmptyWithoutTheGlobals) {
    ASSERT_EQ(PrefData::reachableGlobals(), nullptr);
    // Given a value and a key, the handle is still empty, because without the globals no stored
    // object is made.
    DashStylePref built(DashStyle(), "d");
    EXPECT_TRUE(built.isEmpty());
    EXPECT_FALSE(built.setDashStyle(DashStyle()));
    PathStyleMapPref map(PathStyle::Map(true), "m");
    EXPECT_TRUE(map.isEmpty());
    // An empty map handle reads every flag as unknown, even though it was built from Map(true).
    EXPECT_FALSE(map.pathStyleMapValue().stroke.dash.lengths[0]);
    // A value handed over to be adopted is not kept, and so not left behind either (the leak check of
    // the sanitizer build sees it).
    StrokeStylePref adopted(new qor::aip::PersistentDictionary(nullptr, "s"));
    EXPECT_TRUE(adopted.isEmpty());
}
