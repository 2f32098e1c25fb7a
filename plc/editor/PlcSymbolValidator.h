#pragma once

// Keeps a symbol edit to the characters the symbol rule allows: a key or a paste that would bring
// in a refused character ("," ";" or a control character, or one Windows-1252 cannot carry) is
// refused whole and the edit keeps its text. It sets no length: each edit has its own.

#include <QValidator>

namespace q740 {

class PlcSymbolValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};

} // namespace q740
