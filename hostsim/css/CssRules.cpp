// The rules of a sheet: style rules with their selectors, the at-rules whose blocks hold style rules, rules
// nested in a rule's block; and what a sheet's selectors may name an element by.
#include "css/CssTokens.h"

#include <algorithm>

namespace hostsim {

namespace hostsimCssSyntax_detail {

// A name of a selector as the selector parser reads it: each character that is not part of a name
// escaped by a backslash before it, and so a digit it starts with (after a "-"), which only an escape
// makes part of a name: "\34" is a name, not the number 4 (in :nth-child() too).
void appendSelectorName(std::string& out, std::string_view name)
{
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!nameChar(c) || (digit(c) && (i == 0 || (i == 1 && name[0] == '-'))))
      out += '\\';
    out += c;
  }
}

// The selectors of a rule's prelude, split at its commas outside brackets: each as its tokens' text,
// white space as one space and comments as nothing, names and strings with their escapes read and
// written again in the plain form the selector parser reads (a name's characters that are not part of
// a name after a backslash, a string in double quotes with its quotes and backslashes escaped so). ""
// for one that cannot be a selector: a broken string or url in it, an id that does not start as a name
// does ("#1a"), a number outside the arguments of :nth-child() and its kin (".1a", "[x=1]").
std::vector<std::string> selectorTexts(const Tokenizer& in, const std::vector<Token>& prelude)
{
  std::vector<std::string> out(1);
  bool broken = false;
  // The blocks open, each with its closer and whether numbers may stand in it.
  std::vector<std::pair<Tok, bool>> open;
  for (const Token& t : prelude) {
    if (t.kind == Tok::Comma && open.empty()) {
      if (broken)
        out.back().clear();
      out.emplace_back();
      broken = false;
      continue;
    }
    std::string& text = out.back();
    switch (t.kind) {
    case Tok::Space:
      text += t.comment ? "" : " ";
      continue;
    case Tok::BadString:
    case Tok::BadUrl:
      broken = true;
      break;
    case Tok::Number:
    case Tok::Percentage:
    case Tok::Dimension:
      broken = broken || open.empty() || !open.back().second;
      if (t.kind == Tok::Dimension) {
        text += in.text().substr(t.from, in.numberEnd(t.from) - t.from);
        appendSelectorName(text, in.nameOf(t));
        continue;
      }
      break;
    case Tok::Hash:
      broken = broken || !in.startsIdent(t.from + 1);
      text += '#';
      appendSelectorName(text, in.nameOf(t));
      continue;
    case Tok::Ident:
      appendSelectorName(text, in.nameOf(t));
      continue;
    case Tok::Function: {
      const std::string name = in.nameOf(t);
      appendSelectorName(text, name);
      text += '(';
      open.emplace_back(Tok::CloseParen, lowerEquals(std::string_view(name).substr(0, 4), "nth-"));
      continue;
    }
    case Tok::String:
      appendString(text, in.stringValue(t));
      continue;
    case Tok::OpenParen:
    case Tok::OpenSquare:
    case Tok::OpenCurly:
      open.emplace_back(closerOf(t.kind), false);
      break;
    case Tok::CloseParen:
    case Tok::CloseSquare:
    case Tok::CloseCurly:
      if (!open.empty() && open.back().first == t.kind)
        open.pop_back();
      break;
    default:
      break;
    }
    text += in.text().substr(t.from, t.to - t.from);
  }
  if (broken)
    out.back().clear();
  for (std::string& s : out) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) {
      s.clear();
      continue;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, a);
  }
  return out;
}

// The at-rules whose blocks hold style rules.
bool ofStyleRules(std::string_view name)
{
  return oneOf(name, {"media", "supports", "layer", "container", "scope", "document", "-moz-document",
                      "starting-style"});
}

// The selectors of a rule nested in the block of a rule of the selectors around, written out in full.
// False when they would be too many to list.
bool nestedSelectors(const std::vector<std::string>& around, const std::vector<std::string>& own,
                     std::vector<std::string>& out)
{
  constexpr size_t kMaxWritten = 256;
  out.clear();
  for (const std::string& p : around)
    for (const std::string& n : own) {
      if (out.size() >= kMaxWritten)
        return false;
      if (p.empty() || n.empty()) {
        out.emplace_back();
        continue;
      }
      if (n.find('&') == std::string::npos) {
        out.push_back(p + " " + n);
        continue;
      }
      std::string s;
      for (char c : n)
        s += c == '&' ? ":is(" + p + ")" : std::string(1, c);
      out.push_back(std::move(s));
    }
  return true;
}

// The rules of a sheet, or of a block inside one (within the at-rule named, or nested in the rules of the
// selectors around), into out.
void rulesOf(std::string_view sheet, const std::string& within, const std::vector<std::string>* around,
             int depth, std::vector<CssSyntax::Rule>& out)
{
  using Rule = CssSyntax::Rule;
  if (depth > CssSyntax::kMaxNesting) {
    Rule r;
    r.selectors.emplace_back();
    r.within = within;
    r.unknown = true;
    out.push_back(std::move(r));
    return;
  }
  Tokenizer in(sheet);
  std::vector<Token> prelude;
  std::vector<Nested> nested;
  while (true) {
    Token t = in.next();
    if (t.kind == Tok::End)
      break;
    if (t.kind == Tok::Space || t.kind == Tok::Cdo || t.kind == Tok::Cdc)
      continue;
    if (t.kind == Tok::AtKeyword) {
      // Up to its ";" or through its block; the rules of a block of style rules are read.
      const std::string name = in.nameOf(t);
      // A sheet brought in from elsewhere, which is never read: its rules may reach any element.
      if (oneOf(name, {"import"})) {
        Rule r;
        r.selectors.emplace_back();
        r.within = "@import";
        r.unknown = true;
        out.push_back(std::move(r));
      }
      for (Token u = in.next(); u.kind != Tok::End && u.kind != Tok::Semicolon; u = in.next()) {
        if (!opens(u.kind))
          continue;
        size_t end = u.to;
        const bool closed = skipBlock(in, u, nullptr, &end);
        if (u.kind == Tok::OpenCurly) {
          if (ofStyleRules(name))
            rulesOf(sheet.substr(u.to, end - u.to), within.empty() ? "@" + name : within, around, depth + 1,
                    out);
          break;
        }
        if (!closed)
          break;
      }
      continue;
    }
    // A rule: its prelude up to a "{" outside blocks, then that block.
    prelude.clear();
    bool complete = false;
    for (Token u = t; u.kind != Tok::End; u = in.next()) {
      if (u.kind == Tok::OpenCurly) {
        // The block's text ends before its "}", or where the sheet ends.
        const size_t start = u.to;
        size_t end = start;
        skipBlock(in, u, nullptr, &end);
        Rule r;
        r.selectors = selectorTexts(in, prelude);
        r.within = within.empty() && around ? "nesting" : within;
        if (around && !nestedSelectors(*around, std::vector<std::string>(r.selectors), r.selectors)) {
          r.selectors.assign(1, "");
          r.unknown = true;
        }
        const std::string_view block = sheet.substr(start, end - start);
        nested.clear();
        r.declarations = declarationsOf(block, &nested);
        if (nested.empty() || r.unknown) {
          out.push_back(std::move(r));
          complete = true;
          break;
        }
        const std::string inner = r.within.empty() ? "nesting" : r.within;
        const std::vector<std::string> selectors = r.selectors;
        out.push_back(std::move(r));
        for (const Nested& n : nested) {
          if (!n.atRule) {
            rulesOf(block.substr(n.from, std::min(block.size(), n.close + 1) - n.from), inner, &selectors,
                    depth + 1, out);
            continue;
          }
          Tokenizer at(block.substr(n.from));
          if (ofStyleRules(at.nameOf(at.next())))
            rulesOf(block.substr(n.inside, n.close - n.inside), inner, &selectors, depth + 1, out);
        }
        complete = true;
        break;
      }
      prelude.push_back(u);
      if (opens(u.kind) && !skipBlock(in, u, &prelude))
        break;
    }
    if (!complete)
      break;
  }
}

} // namespace hostsimCssSyntax_detail

std::shared_ptr<const std::vector<CssSyntax::Rule>> CssSyntax::rules(std::string_view sheet)
{
  // A drawing's sheets are read as it is opened, again for what they name, and again as it is saved: the
  // last few read are kept.
  thread_local hostsimCssSyntax_detail::LastRead<std::shared_ptr<const std::vector<Rule>>, 4> kept;
  return kept.of(sheet, [](std::string_view text) {
    auto out = std::make_shared<std::vector<Rule>>();
    hostsimCssSyntax_detail::rulesOf(text, "", nullptr, 0, *out);
    return std::shared_ptr<const std::vector<Rule>>(std::move(out));
  });
}

} // namespace hostsim
