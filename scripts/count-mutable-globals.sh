#!/bin/sh
# Counts the program's mutable globals: function-local statics and namespace-scope non-const
# objects in the sources of the program's libraries (tests and the simulator not counted).
# Prints each one found, then the total.
cd "$(dirname "$0")/.." || exit 1
dirs=$(ls -d platform foundation link model session monitor plc app 2>/dev/null)
{
    # Function-local statics: indented "static" that is neither const nor a function declaration
    # (a parenthesis before any "="; one whose parameters go on to the next line ends in a comma).
    grep -rnE '^\s+static\s' --include=*.cpp $dirs \
        | grep -vE 'static\s+(const|constexpr|inline constexpr)\b|static_cast|static_assert' \
        | grep -vE '^[^:]+:[0-9]+:[^=]*\(.*(\)\s*(const)?\s*(override)?\s*;?\s*$|\)\s*\{?$|,\s*$)'
    # Namespace-scope objects: an unindented definition that is not const, constexpr or a type.
    grep -rnE '^(static\s+)?[A-Za-z_][A-Za-z0-9_:<>, ]*[ *&]+[A-Za-z_][A-Za-z0-9_]*\s*(=[^=].*|\{.*\}|\[.*\].*)?;\s*$' \
        --include=*.cpp $dirs \
        | grep -vE '^[^:]+:[0-9]+:(const|constexpr|using|typedef|return|class|struct|namespace|extern|template|enum|friend|inline constexpr|static const|static constexpr|Q_)'
} | tee /dev/stderr | wc -l
