// Drawings as a user opens, joins and saves them with the hostsim program: compressed and UTF-16 files
// open (broken ones say what is wrong with them), and the saved file keeps what the join did not touch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <zlib.h>

#include "cli/cliProcess.h"
#include "prefs/prefsTestSupport.h"

namespace drawingFilesTest {

using cliprocess::lastLine;
using cliprocess::readCommand;
using prefsTest::readBytes;
using prefsTest::writeBytes;

// What one hostsim run returned: its exit status and everything it printed, taken from a single
// merged stream.
struct ProgramRun
{
  int code = -1;
  std::string output; // stdout and stderr
};

ProgramRun hostsim(const std::vector<std::string>& args)
{
  // The program and plugin paths are compile-time string literals joined by adjacent-literal
  // concatenation. Each argument is wrapped in single quotes so the shell passes it as one word,
  // and --quiet is always added.
  std::string command = "'" QOR_HOSTSIM_PROGRAM "' '" QOR_PLUGIN_MODULE "' --quiet";
  for (const std::string& a : args)
    command += " '" + a + "'";
  ProgramRun r;
  // Appending 2>&1 sends stderr into the same pipe, so output holds both streams in the order they
  // were written.
  r.output = readCommand(command + " 2>&1", r.code);
  return r;
}

// text in gzip form; with zeros, that many zero bytes follow it.
std::string gzip(const std::string& text, size_t zeros = 0)
{
  z_stream z{};
  // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of a raw zlib
  // stream. Level 1 is the fastest level, which keeps the gigabyte of zeros for the bomb case
  // quick to build.
  EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out;
  char chunk[1 << 16];
  // Hands one buffer to deflate and drains its output in 64 KiB chunks. A chunk filled to the brim
  // means deflate may hold more, so the loop runs until a call leaves room to spare.
  auto feed = [&](const char* data, size_t size, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(size);
    do {
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      deflate(&z, flush);
      out.append(chunk, sizeof chunk - z.avail_out);
    } while (z.avail_out == 0);
  };
  feed(text.data(), text.size(), Z_NO_FLUSH);
  // Zeros come from one 1 MiB block. For 1<<30 zeros, the loop feeds 1024 full blocks and leaves
  // zeros at 0, so the last feed passes no bytes and only finishes the stream.
  const std::string block(1 << 20, '\0');
  for (; zeros >= block.size(); zeros -= block.size())
    feed(block.data(), block.size(), Z_NO_FLUSH);
  // Z_FINISH is given once, on the last feed. It writes the gzip trailer, and a stream without
  // that trailer reads as cut short.
  feed(block.data(), zeros, Z_FINISH);
  deflateEnd(&z);
  return out;
}

// Puts the byte order mark first, then widens each char to two bytes with the zero byte first for
// big-endian. For example, 'a' becomes 00 61 big-endian and 61 00 little-endian; this only holds
// for ASCII input.
std::string utf16(const std::string& ascii, bool bigEndian)
{
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii)
    out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

TEST(DrawingFiles, CompressedAndUtf16DrawingsOpenAndBrokenOnesSayWhy)
{
  prefsTest::TempFolder folder;
  const std::string drawing = "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\">"
                              "<rect id=\"box\" width=\"3\" height=\"4\"/></svg>";
  const std::string compressed = gzip(drawing);
  const struct
  {
    const char* name;
    std::string bytes;
  } good[] = {
      {"drawing.svgz", compressed},
      {"little.svg", utf16(drawing, false)},
      {"big.svg", utf16(drawing, true)},
  };
  for (const auto& g : good) {
    // Each case saves to its own name, so one case's output cannot pass the next case's check.
    const std::string in = folder.file(g.name), out = folder.file(std::string("saved-") + g.name + ".svg");
    writeBytes(in, g.bytes);
    ProgramRun r = hostsim({"--open", in, "--save", out});
    EXPECT_EQ(r.code, 0) << g.name << ": " << r.output;
    // The input rect has no space before "/>". A match with the space shows the program read the
    // element and wrote it out again.
    EXPECT_NE(readBytes(out).find("<rect id=\"box\" width=\"3\" height=\"4\" />"), std::string::npos) << g.name;
  }

  const struct
  {
    const char* name;
    std::string bytes;
    const char* reason;
  } bad[] = {
      {"cut.svgz", compressed.substr(0, compressed.size() / 2), "compressed SVG: the data is damaged or cut short"},
      // A gzip bomb: a few megabytes that would inflate past the limit.
      {"bomb.svgz", gzip(drawing, size_t(1) << 30), "compressed SVG: it inflates to more than 1 GiB"},
  };
  for (const auto& b : bad) {
    const std::string in = folder.file(b.name);
    writeBytes(in, b.bytes);
    // There is no --save here, so opening alone must fail with status 1 and a last line naming the
    // file and its reason.
    ProgramRun r = hostsim({"--open", in});
    EXPECT_EQ(r.code, 1) << b.name;
    EXPECT_EQ(lastLine(r.output), "hostsim: cannot open " + in + ": " + b.reason) << r.output;
  }
}

TEST(DrawingFiles, AJoinChangesOnlyWhatItJoins)
{
  prefsTest::TempFolder folder;
  const std::string in = folder.file("drawing.svg"), out = folder.file("joined.svg");
  writeBytes(in, R"svg(<?xml version="1.0"?>
<!-- drawn by hand -->
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <metadata id="notes">two strokes and a box</metadata>
  <linearGradient id="sky"><stop offset="0" stop-color="#88ccff"/><stop offset="1" stop-color="#ffffff"/></linearGradient>
  <g id="layer1" data-name="Drawing">
    <rect id="box" x="60" y="60" width="30" height="20" fill="url(#sky)"/>
    <!-- a stroke drawn in two pieces -->
    <line id="left" x1="10" y1="10" x2="30" y2="10" stroke="black"/>
    <line id="right" x1="30" y1="10" x2="50" y2="11" stroke="black"/>
    <polyline id="zig" points="10,50 20,40 30,50" fill="none" stroke="black"/>
  </g>
</svg>
)svg");
  ProgramRun r = hostsim({"--open", in, "--select", "all", "--menu", "Objects Paths Popup>Junctate", "--save", out});
  ASSERT_EQ(r.code, 0) << r.output;
  // The four paths in are box, left, right and zig. Joining left to right leaves 3.
  EXPECT_NE(r.output.find("4 paths in, 3 out, 1 join made"), std::string::npos) << r.output;
  const std::string saved = readBytes(out);
  for (const char* kept : {"<!-- drawn by hand -->", "<!DOCTYPE svg PUBLIC", "<metadata id=\"notes\">",
                           "<g id=\"layer1\" data-name=\"Drawing\">", "<!-- a stroke drawn in two pieces -->",
                           "<rect id=\"box\" x=\"60\" y=\"60\" width=\"30\" height=\"20\" fill=\"url(#sky)\" />",
                           "<polyline id=\"zig\" points=\"10,50 20,40 30,50\""})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
  // The joined stroke is a path now; nothing new wraps what the file had.
  EXPECT_EQ(saved.find("<line "), std::string::npos) << saved;
  // Lines are never filled: the path they became must not be either.
  const size_t joined = saved.find("<path id=\"left\"");
  ASSERT_NE(joined, std::string::npos) << saved;
  // The slice runs from the path's start to its first "/>", so the fill="none" found there belongs
  // to that element and not a later one.
  EXPECT_NE(saved.substr(joined, saved.find("/>", joined) - joined).find(" fill=\"none\""), std::string::npos)
      << saved;
  // Finding no second "<g" after the first shows that layer1's group is the only group.
  EXPECT_EQ(saved.find("<g", saved.find("<g") + 1), std::string::npos) << saved;
  // The saved file must keep the metadata ahead of the layer, in the order the file had them.
  EXPECT_LT(saved.find("<metadata"), saved.find("<g id=\"layer1\"")) << saved;
  EXPECT_EQ(saved.find("sky-"), std::string::npos) << saved;
}

} // namespace drawingFilesTest
