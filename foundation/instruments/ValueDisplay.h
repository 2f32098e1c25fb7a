#pragma once

// A sunken numeric read-out: the number right-aligned with its units text, in the model's digit
// and background colours. Disabled, it greys out and shows no number.

#include "foundation/instruments/ValueDisplayModel.h"

#include <QWidget>

namespace q740 {

class ValueDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit ValueDisplay(QWidget *parent = nullptr);

    const ValueDisplayModel &model() const { return m_model; }
    void setModel(const ValueDisplayModel &model);
    void setValue(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ValueDisplayModel m_model;
};

} // namespace q740
