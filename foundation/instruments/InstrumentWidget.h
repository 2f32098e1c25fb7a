#pragma once

// The common part of the painted instruments: a widget that shows a copy of its model and
// repaints when a new model differs from the one it shows, and the size it asks for when that does
// not depend on the model.

#include <QWidget>

namespace q740 {

template <typename Model>
class InstrumentWidget : public QWidget
{
public:
    explicit InstrumentWidget(QWidget *parent = nullptr) : QWidget(parent) {}
    InstrumentWidget(QWidget *parent, QSize hint, QSize minimumHint)
        : QWidget(parent)
        , m_hint(hint)
        , m_minimumHint(minimumHint)
    {
    }

    QSize sizeHint() const override { return m_hint.isValid() ? m_hint : QWidget::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        return m_minimumHint.isValid() ? m_minimumHint : QWidget::minimumSizeHint();
    }

    const Model &model() const { return m_model; }
    void setModel(const Model &model)
    {
        if (model == m_model)
            return;
        m_model = model;
        update();
    }

protected:
    // A copy of the model changed by change(Model &), then shown.
    template <typename Change>
    void changeModel(Change change)
    {
        Model next = m_model;
        change(next);
        setModel(next);
    }

    Model m_model;

private:
    QSize m_hint;
    QSize m_minimumHint;
};

} // namespace q740
