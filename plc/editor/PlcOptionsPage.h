#pragma once

// The PLC editor's "Options" page: the cursor's auto advance after a drawn element or connection,
// the live view's two switches, and the small button of the cell data view.

#include "plc/editor/PlcFormController.h"

#include <QObject>

class LadderPainter;
class QCheckBox;
class QWidget;
struct PlcHooks;

class PlcOptionsPage : public QObject
{
    Q_OBJECT

public:
    // The page is made here; the window places it (page()). hooks: the cell data view's.
    PlcOptionsPage(LadderPainter &painter, const PlcHooks &hooks, QObject *parent = nullptr);

    QWidget *page() const { return m_page; }
    PlcFormOptions options() const;
    void setOptions(const PlcFormOptions &options);
    bool autoAdvanceHorizontal() const;
    bool autoAdvanceVertical() const;
    // "I/O Status" and "Function Block Signals", which the live view follows.
    QCheckBox *liveIoStatus() const { return m_liveIoStatus; }
    QCheckBox *liveSignalUpdate() const { return m_liveSignalUpdate; }

    // The small button: the cell data view.
    void SpeedButton1Click();

private:
    const PlcHooks &m_hooks;
    QWidget *m_page = nullptr;
    QCheckBox *m_autoAdvanceHorizontal = nullptr;
    QCheckBox *m_autoAdvanceVertical = nullptr;
    QCheckBox *m_liveIoStatus = nullptr;
    QCheckBox *m_liveSignalUpdate = nullptr;
};
