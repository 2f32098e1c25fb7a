#pragma once

// A sunken numeric read-out: the number right-aligned with its units text, in the model's digit
// and background colours. Disabled, it greys out and shows no number.

#include "foundation/instruments/InstrumentWidget.h"
#include "foundation/instruments/ValueDisplayModel.h"

namespace q740 {

class ValueDisplay : public InstrumentWidget<ValueDisplayModel>
{
    Q_OBJECT

public:
    explicit ValueDisplay(QWidget *parent = nullptr);

    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

};

} // namespace q740
