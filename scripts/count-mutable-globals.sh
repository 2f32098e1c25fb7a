#!/bin/sh
# Lists the program's mutable globals, one per line: every object at namespace scope that is not
# const, and every function-local static, in the sources of the program's libraries (tests and the
# simulator not counted). A function-local static of a struct defined in the same file (a set of
# records, such as the shared state) is listed as its records, one line per data member. Logging
# categories (Qt's Q_LOGGING_CATEGORY) are not counted. The number found goes to standard error at
# the end.
cd "$(dirname "$0")/.." || exit 1
dirs=$(ls -d platform foundation link model session monitor plc app 2>/dev/null)
# shellcheck disable=SC2086
find $dirs -name '*.cpp' | sort | xargs awk '
function kindOf(text, enclosing,    t) {
    if (text ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)/) return "ns"
    if (text ~ /(^|[^A-Za-z0-9_])(class|struct|union|enum)([^A-Za-z0-9_]|$)/ && text !~ /[=(]/) return "type"
    if (enclosing == "code") return "code"
    t = text
    gsub(/[ \t]+$/, "", t)
    # A function body follows its parameters (or the initialisers of a constructor); a brace after a
    # name or "=" starts an initialiser.
    if (t ~ /\(/ && t !~ /=/ && (t ~ /[)}]$/ || t ~ /\)[ \t]*(const|override|final|noexcept|mutable)([ \t]+[a-z]+)*$/ || t ~ /->[^()]*$/))
        return "code"
    return "init"
}
function typeName(text,    t) {
    t = text
    sub(/^.*(struct|class|union)[ \t]+/, "", t)
    sub(/[^A-Za-z0-9_].*$/, "", t)
    return t
}
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
# A statement that defines a variable: "[static] Type [*&]name [= ...|{...}|[...]];" with no
# parenthesis before its initialiser (a parenthesis there makes it a function).
function isObject(stmt,    head) {
    if (stmt ~ /^(const|constexpr|using|typedef|class|struct|enum|union|namespace|template|extern|friend|return|static_assert|public|private|protected|Q_[A-Z_]+|inline constexpr|static const|static constexpr|static inline constexpr)([^A-Za-z0-9_]|$)/)
        return 0
    head = stmt
    sub(/[={\[].*$/, "", head)
    if (head ~ /[()]/) return 0
    return head ~ /^(static[ \t]+|inline[ \t]+|thread_local[ \t]+)*[A-Za-z_][A-Za-z0-9_:<>, ]*[ \t*&]+[A-Za-z_][A-Za-z0-9_]*[ \t]*$/
}
function nameOf(stmt,    head) {
    head = stmt
    sub(/[={\[;(].*$/, "", head)
    head = trim(head)
    sub(/^.*[ \t*&]/, "", head)
    return head
}
function staticType(stmt,    t) {
    t = stmt
    sub(/^static[ \t]+(thread_local[ \t]+)?/, "", t)
    sub(/[ \t*&].*$/, "", t)
    sub(/^.*::/, "", t)
    sub(/<.*$/, "", t)
    return t
}
FNR == 1 { depth = 0; kinds[0] = "top"; pending = ""; stmt = ""; stmtLine = 0; inComment = 0; delete members; delete memberLines; currentType[0] = "" }
{
    line = $0
    if (inComment) { if (line ~ /\*\//) { sub(/^.*\*\//, "", line); inComment = 0 } else next }
    gsub(/\/\*.*\*\//, "", line)
    if (line ~ /\/\*/) { sub(/\/\*.*$/, "", line); inComment = 1 }
    if (line ~ /^[ \t]*#/) next
    gsub(/\\./, "", line)
    gsub(/"[^"]*"/, "\"\"", line)
    gsub(/'\''[^'\'']*'\''/, "0", line)
    sub(/\/\/.*$/, "", line)
    n = length(line)
    for (i = 1; i <= n; i++) {
        c = substr(line, i, 1)
        if (c != " " && c != "\t" && trim(stmt) == "") stmtLine = FNR
        if (c == "{") {
            k = kindOf(pending, kinds[depth])
            # The start of a statement that defines an object, seen before its braces.
            if (k == "init" && (kinds[depth] == "ns" || kinds[depth] == "top") && isObject(trim(stmt)))
                print FILENAME ":" stmtLine ": " nameOf(trim(stmt)) " (namespace scope)"
            if (kinds[depth] == "code" && trim(stmt) ~ /^(static|thread_local)[ \t]/ && trim(stmt) !~ /^static[ \t]+(const|constexpr|inline constexpr)[^A-Za-z0-9_]/)
                reportStatic(trim(stmt))
            depth++
            kinds[depth] = k
            currentType[depth] = (k == "type") ? typeName(pending) : ""
            if (k == "init") { pending = pending "{"; stmt = stmt "{" } else { pending = ""; stmt = "" }
            continue
        }
        if (c == "}") {
            wasInit = (kinds[depth] == "init")
            if (depth > 0) depth--
            if (wasInit) { pending = pending "}"; stmt = stmt "}" } else { pending = ""; stmt = "" }
            continue
        }
        if (c == ";") {
            s = trim(stmt)
            k = kinds[depth]
            if (k == "code" && s ~ /^(static|thread_local)[ \t]/ && s !~ /^static[ \t]+(const|constexpr|inline constexpr)[^A-Za-z0-9_]/ && s !~ /\{/)
                reportStatic(s)
            else if ((k == "ns" || k == "top") && s !~ /\{/ && isObject(s))
                print FILENAME ":" stmtLine ": " nameOf(s) " (namespace scope)"
            else if (k == "type" && currentType[depth] != "" && s !~ /^(static|using|friend|typedef|enum|struct|class)[^A-Za-z0-9_]/ && isObject(s)) {
                t = currentType[depth]
                members[t] = members[t] SUBSEP nameOf(s)
                memberLines[t] = memberLines[t] SUBSEP stmtLine
            }
            pending = ""; stmt = ""
            continue
        }
        pending = pending c
        stmt = stmt c
    }
    pending = pending " "
    stmt = stmt " "
}
function reportStatic(s,    t, m, l, j, count) {
    t = staticType(s)
    if (t in members) {
        count = split(members[t], m, SUBSEP)
        split(memberLines[t], l, SUBSEP)
        for (j = 2; j <= count; j++)
            print FILENAME ":" l[j] ": " t "::" m[j] " (record of the function-local static " nameOf(s) " at line " stmtLine ")"
        return
    }
    print FILENAME ":" stmtLine ": " nameOf(s) " (function-local static)"
}
' | awk '{ print } END { print NR " mutable globals" > "/dev/stderr" }'
