"""A small reader of this project's C++ for scripts/kin-search: the classes (their bases, fields and
member declarations, wherever the class is declared), the functions defined anywhere (out of their class
or inside it, with their bodies), and the variables at namespace scope. It reads text, not a compiler's
tree: comments, strings and preprocessor lines are blanked first (line numbers kept), then braces are
matched, and each '{' is classified by the text before it. What it cannot classify it steps over.
"""

import bisect
import os
import re

KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof", "do",
            "else", "try", "new", "delete", "throw", "case", "static_assert", "alignas", "noexcept"}
CONTAINERS = r"(?:std::)?(?:utils::)?(?:Map|map|multimap|unordered_map|set|multiset|unordered_set|vector|" \
             r"list|deque|forward_list|Vector|List|Set)\s*<"


def blank(text, directives=True):
    """Comments, string and character literals and (unless told otherwise) preprocessor lines replaced by
    spaces, newlines kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#" and directives:
            # a directive, with its continuation lines
            j = i
            while j < n:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            out.append(re.sub(r"[^\n]", " ", text[i:k]))
            i = k
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            k = text.find("\n", i)
            k = n if k < 0 else k
            out.append(" " * (k - i))
            i = k
        elif text.startswith("/*", i):
            k = text.find("*/", i + 2)
            k = n if k < 0 else k + 2
            out.append(re.sub(r"[^\n]", " ", text[i:k]))
            i = k
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            k = n if end < 0 else end + len(m.group(1)) + 2
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:k - 1]) + '"')
            i = k
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1] in "0123456789abcdefABCDEF" and i + 1 < n and text[i + 1].isalnum() \
                    and re.search(r"\b(0[xXbB])?[0-9][0-9a-fA-F']*$", text[max(0, i - 40):i]):
                out.append(" ")  # a digit separator
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def matching(code, i, open_c="{", close_c="}"):
    """The index of the bracket closing the one at i (or len(code))."""
    depth = 0
    for j in range(i, len(code)):
        if code[j] == open_c:
            depth += 1
        elif code[j] == close_c:
            depth -= 1
            if depth == 0:
                return j
    return len(code)


def split_top(text, sep=","):
    """Splits at the separators outside brackets and template arguments."""
    parts, depth, cur = [], 0, []
    for c in text:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        if c == sep and depth == 0:
            parts.append("".join(cur))
            cur = []
        else:
            cur.append(c)
    parts.append("".join(cur))
    return [p.strip() for p in parts if p.strip()]


def squash(text):
    return re.sub(r"\s+", " ", text).strip()


def base_type(t):
    """The type named, without cv-qualifiers, references, pointers, arrays or 'struct'."""
    t = re.sub(r"\b(const|volatile|mutable|static|inline|constexpr|struct|class|typename|virtual|explicit)\b", " ", t)
    t = re.sub(r"[&*]", " ", t)
    return squash(t).replace(" ::", "::").replace(":: ", "::").replace(" <", "<").replace("< ", "<").replace(" >", ">")


class Param:
    def __init__(self, text):
        self.text = squash(text)
        t = re.sub(r"=.*$", "", self.text).strip()
        m = re.match(r"^(.*?)([A-Za-z_]\w*)\s*(\[[^\]]*\])?$", t)
        if m and m.group(1).strip() and not m.group(1).strip().endswith("::"):
            self.type, self.name = m.group(1).strip(), m.group(2)
        else:
            self.type, self.name = t, ""
        self.array = bool(m and m.group(3))
        self.const = bool(re.match(r"^const\b", self.type)) or bool(re.search(r"\bconst\s*[&*]\s*$", self.type))
        self.ref = self.type.endswith("&") and not self.type.endswith("&&")
        self.rvalue = self.type.endswith("&&")
        self.pointer = self.type.rstrip().endswith("*") or self.array
        self.base = base_type(self.type)

    @property
    def out(self):
        """A non-const lvalue reference: what the function may write into."""
        return self.ref and not self.const


class Field:
    def __init__(self, cls, type_, name, access, static, array, line, init=""):
        self.cls, self.type, self.name, self.access = cls, squash(type_), name, access
        self.static, self.array, self.line, self.init = static, array, line, init
        self.base = base_type(self.type)
        self.pointer = "*" in self.type

    def __repr__(self):
        return "%s %s" % (self.type, self.name)


class Function:
    def __init__(self, model, file, line, name, qual, cls, params, suffix, ret, start, end, ns, static, hstart):
        self.model, self.file, self.line, self.name, self.qual = model, file, line, name, qual
        self.hstart = hstart
        self.cls, self.params, self.suffix, self.ret = cls, params, suffix, squash(ret)
        self.start, self.end, self.ns, self.static = start, end, ns, static
        self.const = bool(re.match(r"^\s*const\b", suffix))

    @property
    def body(self):
        return self.model.code[self.file][self.start:self.end + 1]

    @property
    def text(self):
        """The definition from its header on, a constructor's initializer list included."""
        return self.model.code[self.file][self.hstart:self.end + 1]

    def body_lines(self):
        """(line number, blanked text) for each line of the body."""
        first = self.model.line_of(self.file, self.start)
        return list(enumerate(self.body.split("\n"), first))

    @property
    def label(self):
        return ("%s::%s" % (self.cls.split("::")[-1], self.name)) if self.cls else self.name


class Method:
    """A member function as its class declares it."""
    def __init__(self, name, params, access, line, file, suffix, static):
        self.name, self.params, self.access, self.line, self.file = name, params, access, line, file
        self.suffix, self.static = suffix, static


class Class:
    def __init__(self, qname, kind, bases, file, line):
        self.qname, self.kind, self.bases, self.file, self.line = qname, kind, bases, file, line
        self.name = qname.split("::")[-1]
        self.fields = []
        self.methods = []  # (name, params, access, line, file)

    @property
    def ns(self):
        return self.qname.rsplit("::", 1)[0] if "::" in self.qname else ""


class Model:
    def __init__(self, roots, root_dir="."):
        self.root = root_dir
        self.classes = {}      # qualified name -> Class
        self.by_name = {}      # simple name -> [Class]
        self.functions = []
        self.globals = []      # namespace-scope and static variables: Field with cls = namespace
        self.aliases = {}      # simple name -> [(the type a using or typedef names, its file)]
        self.code, self.raw, self.lines = {}, {}, {}
        self.macros_kept = {}  # the text blanked but for preprocessor lines: macro bodies stay
        for root in roots:
            for dirpath, _, files in os.walk(os.path.join(root_dir, root)):
                for f in sorted(files):
                    if f.endswith((".cpp", ".h")):
                        path = os.path.relpath(os.path.join(dirpath, f), root_dir)
                        self.read(path)
        for c in self.classes.values():
            self.by_name.setdefault(c.name, []).append(c)

    # -- reading --------------------------------------------------------------------------------------

    def line_of(self, file, offset):
        return bisect.bisect_right(self.lines[file], offset - 1) + 1

    def read(self, path):
        with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as h:
            raw = h.read()
        code = blank(raw)
        self.raw[path], self.code[path] = raw, code
        self.macros_kept[path] = blank(raw, directives=False)
        self.lines[path] = [m.start() for m in re.finditer("\n", code)]
        self.scope(path, code, 0, len(code), [], None, "public")

    def scope(self, path, code, i, end, ns, cls, access):
        """Reads the declarations between i and end, inside namespaces ns and (where not None) class cls."""
        start = i
        while i < end:
            c = code[i]
            if c == ";":
                access = self.statement(path, code, code[start:i], start, ns, cls, access)
                start = i + 1
            elif c == "}":
                return i
            elif c == "{":
                header = code[start:i]
                hstart = start
                label = re.match(r"^\s*((?:(?:public|protected|private)\s*:(?!:)\s*)+)", header)
                if label and cls is not None:
                    access = re.findall(r"(public|protected|private)", label.group(1))[-1]
                    hstart += len(label.group(0))
                    header = header[len(label.group(0)):]
                kind, info = self.classify(header)
                close = matching(code, i)
                if kind == "namespace":
                    inner = ns + ([info] if info else [])
                    close = self.scope(path, code, i + 1, end, inner, None, "public")
                    start = close + 1
                    i = close
                elif kind == "class":
                    name, ckind, bases = info
                    qname = "::".join(ns + ([cls.qname.split("::")[-1]] if cls else []) + [name]) if name else ""
                    if cls is not None and name:
                        qname = cls.qname + "::" + name
                    if name:
                        obj = self.classes.get(qname)
                        if obj is None:
                            at = re.search(r"\b%s\b" % ckind, header)
                            obj = self.classes[qname] = Class(qname, ckind, bases, path,
                                                              self.line_of(path, hstart + (at.start() if at else 0)))
                        close = self.scope(path, code, i + 1, end, ns, obj, "private" if ckind == "class" else "public")
                    # the rest of the statement ("} name;") is dropped
                    semi = code.find(";", close)
                    if semi < 0:
                        return end
                    tail = code[close + 1:semi]
                    if name and re.search(r"\w", tail):
                        self.statement(path, code, name + " " + tail, close + 1, ns, cls, access)
                    start = semi + 1
                    i = semi
                elif kind == "function":
                    self.function(path, code, header, hstart, i, close, ns, cls, access, info)
                    start = close + 1
                    i = close
                elif kind == "init":
                    # an initializer's braces: the statement goes on to its ';'. A block that nothing
                    # follows as an initializer would (a function this reader could not make out) ends it.
                    i = close
                    if not re.match(r"\s*[;,)}\]]|\s*[({]|\s*->|\s*\.", code[close + 1:close + 40]):
                        start = close + 1
                else:  # enum, opaque
                    semi = re.match(r"\s*\w*\s*;", code[close + 1:])
                    start = close + 1 + (semi.end() if semi else 0)
                    i = close + (semi.end() if semi else 0)
            i += 1
        return end

    def classify(self, header):
        h = squash(header)
        h = re.sub(r"^template\s*<[^{};]*?>\s*(?=[A-Za-z_])", "", h)
        h = re.sub(r"\[\[[^\]]*\]\]|\balignas\s*\([^)]*\)", "", h).strip()
        # macro invocations written without a semicolon before the declaration, and labels after them
        while True:
            m = re.match(r"^[A-Z_][A-Z0-9_]*\s*\(", h)
            if not m:
                break
            end = matching(h, m.end() - 1, "(", ")")
            if end >= len(h) or not re.match(r"\s*[A-Za-z_~]", h[end + 1:]):
                break  # RGB(...) : red(...) is a constructor, not a macro
            h = h[end + 1:].strip()
            h = re.sub(r"^(?:(?:public|protected|private)\s*:(?!:)\s*)+", "", h)
        h = re.sub(r"^template\s*<[^{};]*?>\s*(?=[A-Za-z_])", "", h)
        if re.match(r"^(inline\s+)?namespace\b", h):
            m = re.match(r"^(?:inline\s+)?namespace\s*([\w:]*)", h)
            return "namespace", m.group(1)
        if re.match(r'^extern\s*"', h):
            return "namespace", ""
        if re.search(r"\benum\b", h) and "(" not in h:
            return "enum", None
        m = re.match(r"^(?:typedef\s+)?(class|struct|union)\b\s*(?:alignas\s*\([^)]*\)\s*)?([A-Za-z_]\w*)?\s*(final)?\s*(?::(.*))?$", h)
        if m and not re.search(r"[=(]", m.group(4) or "") and "(" not in h.split(":")[0]:
            bases = []
            for b in split_top(m.group(4) or ""):
                b = re.sub(r"\b(public|protected|private|virtual)\b", "", b).strip()
                access = re.match(r"\s*(public|protected|private)", m.group(4) or "")
                bases.append(b)
            return "class", (m.group(2) or "", m.group(1), bases)
        if not h or h.endswith(("=", ",", "(", "[", "return", "?", ":", "&&", "||")) and not h.endswith("::"):
            return "init", None
        # a function: a declarator name, its parameters, qualifiers or a constructor's initializer list
        fn = self.declarator(h)
        if fn:
            return fn
        return "init", None

    def declarator(self, h):
        """('function', (name, qualified, params, suffix, return type)) for a function header, else None.
        Text before the return type that ends in ')' (a macro written without a semicolon, as a message
        map is) is passed over."""
        for m in re.finditer(r"((?:[A-Za-z_]\w*\s*::\s*)*(?:~\s*)?(?:operator\s*(?:\(\s*\)|[^\s(]+|\s+[\w:]+)|[A-Za-z_]\w*))\s*(<[^()]*?>)?\s*\(", h):
            name = re.sub(r"\s+", "", m.group(1))
            simple = name.split("::")[-1]
            if simple in KEYWORDS or not re.match(r"^(~?[A-Za-z_]\w*|operator.*)$", simple):
                continue
            before = h[:m.start()]
            if before.count("(") != before.count(")") or before.count("<") > before.count(">") + (1 if "operator" in before else 0):
                continue
            open_at = m.end() - 1
            close = matching(h, open_at, "(", ")")
            if close >= len(h):
                return None
            suffix = h[close + 1:].strip()
            ok = re.match(r"^((const|volatile|override|final|noexcept(\s*\([^)]*\))?|throw\s*\(\s*\)|&&|&|->\s*(?:decltype\s*\(.*\)|[\w:<>,*& ]+))\s*)*(:.*)?$", suffix)
            if not ok:
                continue  # a macro's or a call's parentheses: the declarator may come later
            init = ok.group(4) or ""
            if init and not re.search(r"[)}]\s*$", init):
                return "init", None  # a member's brace initializer inside the initializer list
            ret = re.split(r"[)};]", before)[-1].strip()
            if ret.endswith(("=", ",", "return", ".", "->", "(", "[", "!", "&&", "||")) or re.search(r"[=.]|->", ret.split("<")[0]):
                return None
            if ret and not re.match(r"^[\w:<>,*&~\s\[\]]*$", ret):
                return None
            params = [] if not h[open_at + 1:close].strip() or h[open_at + 1:close].strip() == "void" \
                else [Param(p) for p in split_top(h[open_at + 1:close])]
            return "function", (simple, name, params, suffix[:len(suffix) - len(init)].strip(), ret)
        return None

    def function(self, path, code, header, hstart, open_at, close, ns, cls, access, info):
        simple, qual, params, suffix, ret = info
        line = self.line_of(path, hstart + len(header) - len(header.lstrip()))
        m = re.search(r"(?:^|[^\w:])" + re.escape(simple.split("operator")[0] or "operator") , header)
        name_at = header.rfind(qual.split("::")[0] if "::" in qual else simple)
        if name_at >= 0:
            line = self.line_of(path, hstart + name_at)
        owner = None
        if cls is not None:
            owner = cls.qname
            if "::" in qual:
                owner = self.resolve(qual.rsplit("::", 1)[0], cls.qname) or owner
        elif "::" in qual:
            owner = self.resolve(qual.rsplit("::", 1)[0], "::".join(ns)) or (
                "::".join(ns + [qual.rsplit("::", 1)[0]]) if qual.rsplit("::", 1)[0][0].isupper() or qual.rsplit("::", 1)[0].startswith("__") else None)
        static = bool(re.search(r"\bstatic\b", ret))
        fn = Function(self, path, line, simple, qual, owner, params, suffix, re.sub(r"\b(static|inline|virtual|explicit|constexpr|friend)\b", "", ret), open_at, close, "::".join(ns), static,
                      hstart + len(header) - len(header.lstrip()))
        self.functions.append(fn)
        if cls is not None:
            cls.methods.append(Method(simple, params, access, line, path, suffix, static))

    def statement(self, path, code, text, at, ns, cls, access):
        label = re.match(r"^\s*((?:(?:public|protected|private)\s*:(?!:)\s*)+)", text)
        if label and cls is not None:
            access = re.findall(r"(public|protected|private)", label.group(1))[-1]
            at += len(label.group(0))
            text = text[len(label.group(0)):]
        t = squash(text)
        alias = re.match(r"^using\s+(\w+)\s*=\s*(.*)$", t) or re.match(r"^typedef\s+(.*?)\s*(\w+)$", t)
        if alias:
            name, target = (alias.group(1), alias.group(2)) if t.startswith("using") else (alias.group(2), alias.group(1))
            self.aliases.setdefault(name, []).append((target, path))
        if not t or re.match(r"^(using|typedef|friend|static_assert|template|namespace|enum|extern\s*\"|return|goto|break|continue)\b", t):
            if cls is not None and t.startswith("friend"):
                return access
            if not t.startswith("extern") or t.startswith('extern "'):
                return access
        t = re.sub(r"^extern\s+", "", t)
        line = self.line_of(path, at + len(text) - len(text.lstrip()))
        fn = self.declarator(re.sub(r"\s*=\s*(0|default|delete)\s*$", "", t))
        if fn and fn[0] == "function":
            simple, qual, params, suffix, ret = fn[1]
            if cls is not None:
                cls.methods.append(Method(simple, params, access, line, path, suffix, bool(re.search(r"\bstatic\b", ret))))
            return access
        # a variable or field: split off its initializer, then its declarators
        static = bool(re.search(r"\bstatic\b", t))
        decl = t
        init = ""
        m = re.search(r"\s*(=|\{)", decl)
        parts = split_top(decl)
        if not parts:
            return access
        first = parts[0]
        m = re.match(r"^(.*?)([A-Za-z_]\w*)\s*((?:\[[^\]]*\])*)\s*(=.*|\{.*\}|\(.*\))?$", first)
        if not m or not m.group(1).strip():
            return access
        type_ = m.group(1).strip()
        if re.search(r"[(=]", type_) or re.match(r"^(return|delete|new|throw|case)\b", type_):
            return access
        type_clean = re.sub(r"\b(static|inline|constexpr|mutable|thread_local)\b", "", type_).strip()
        owner = cls.qname if cls is not None else "::".join(ns)
        fields = [Field(owner, type_clean, m.group(2), access, static, bool(m.group(3)), line, m.group(4) or "")]
        plain = re.sub(r"[*&\s]+$", "", type_clean)
        for p in parts[1:]:
            mm = re.match(r"^([*&\s]*)([A-Za-z_]\w*)\s*((?:\[[^\]]*\])*)", p)
            if mm:
                fields.append(Field(owner, plain + " " + mm.group(1).strip(), mm.group(2), access, static, bool(mm.group(3)), line))
        for f in fields:
            f.file = path
            if cls is not None:
                cls.fields.append(f)
            else:
                self.globals.append(f)
        return access

    # -- lookups --------------------------------------------------------------------------------------

    def resolve(self, name, context):
        """The qualified name of the class `name` seen from `context` (a namespace or class), or None."""
        name = re.sub(r"<.*$", "", base_type(name)).strip()
        if not name:
            return None
        if name.startswith("::"):
            name = name[2:]
        parts = context.split("::") if context else []
        while True:
            q = "::".join(parts + [name])
            if q in self.classes:
                return q
            if not parts:
                break
            parts.pop()
        cands = [c.qname for c in self.classes.values() if c.qname.endswith("::" + name)]
        return cands[0] if len(cands) == 1 else None

    def unalias(self, t, where=""):
        """The type with each alias name replaced by what it stands for (a few levels deep): the alias
        declared in the file's own folder, else in its part of the tree (Sources, platform, plugin,
        hostsim), else the only one of that name."""
        def target(name):
            found = self.aliases.get(name, [])
            for near in (os.path.dirname(where), where.split("/")[0] if where else None):
                mine = [a for a, f in found if near and f.startswith(near + "/")]
                if mine:
                    return mine[0]
            return found[0][0] if len(found) == 1 and not where else name

        for _ in range(4):
            # only names written without a qualifier: utils::List is not another file's List
            new = re.sub(r"(?<![\w:])(\w+)\b(?!\s*<)", lambda m: target(m.group(1)) if target(m.group(1)) != m.group(1) else m.group(1), t)
            if new == t:
                break
            t = new
        return t

    def bases_of(self, qname, seen=None):
        """Every base class (qualified names) of the class, through every level, itself first."""
        seen = seen if seen is not None else []
        if qname in seen:
            return seen
        seen.append(qname)
        c = self.classes.get(qname)
        if c:
            for b in c.bases:
                r = self.resolve(b, qname)
                if r:
                    self.bases_of(r, seen)
        return seen

    def all_fields(self, qname):
        """(declaring class, field) of the class and of each of its bases."""
        out = []
        for q in self.bases_of(qname):
            c = self.classes.get(q)
            if c:
                out.extend((q, f) for f in c.fields)
        return out

    def functions_of(self, qname):
        return [f for f in self.functions if f.cls == qname]

    def enclosing(self, file, offset):
        """The function whose body holds the offset in file, or None."""
        best = None
        for f in self.functions:
            if f.file == file and f.start <= offset <= f.end:
                if best is None or f.start > best.start:
                    best = f
        return best
