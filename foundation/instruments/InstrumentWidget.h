#pragma once

// The common part of the painted instruments: a widget that shows a copy of its model and
// repaints when a new model differs from the one it shows.

#include <QWidget>

namespace q740 {

template <typename Model>
class InstrumentWidget : public QWidget
{
public:
    explicit InstrumentWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    const Model &model() const { return m_model; }
    void setModel(const Model &model)
    {
        if (model == m_model)
            return;
        m_model = model;
        update();
    }

protected:
    Model m_model;
};

} // namespace q740
