/*
 * Keeps one PlcControlState per control in an array indexed by the enum. Each write that really
 * changes a value marks its control dirty, and one controlsChanged carries every dirty control
 * when the outermost Batch ends. Radio groups are built from the kind radios, the two coil pages'
 * outputs and each operand's on/off pair, so checking one member clears the rest of its group.
 */
#include "plc/settings/PlcDialogControls.h"

#include "plc/settings/PlcSettingsParts.h"

#include <vector>

namespace q740 {

using C = PlcControl;

namespace {

// Indexed by page number, so kKindRadios[PlcPage::Timer] is C003.
constexpr C kKindRadios[PlcPage::Count] = {C::C001, C::C002, C::C003, C::C004, C::C005, C::C006, C::C007, C::C008};

// Groups of radio buttons of which one is checked: the kind radios, the output options of the two
// coil pages and the timer sense pair of every operand.
const std::vector<std::vector<C>> &radioGroups()
{
    // Built on first use and shared afterwards; radioGroupOf scans it linearly.
    static const std::vector<std::vector<C>> groups = [] {
        std::vector<std::vector<C>> all;
        all.emplace_back(std::begin(kKindRadios), std::end(kKindRadios));
        all.emplace_back(std::begin(PlcCoilOutputs), std::end(PlcCoilOutputs));
        all.emplace_back(std::begin(PlcFlagOutputs), std::end(PlcFlagOutputs));
        for (const PlcOperandControls &operand : PlcOperands::All)
            all.push_back({operand.on, operand.off});
        return all;
    }();
    return groups;
}

const std::vector<C> *radioGroupOf(C control)
{
    for (const auto &group : radioGroups()) {
        for (C member : group) {
            if (member == control)
                return &group;
        }
    }
    // When the control belongs to no group, putChecked only checks the control itself.
    return nullptr;
}

} // namespace

PlcDialogControls::Batch::Batch(PlcDialogControls &controls) : m_controls(controls)
{
    ++m_controls.m_batchDepth;
}

PlcDialogControls::Batch::~Batch()
{
    // Only the outermost Batch flushes, while nested ones just lower the depth, so a handler that
    // calls other batched code still yields one notice.
    if (--m_controls.m_batchDepth == 0)
        m_controls.flush();
}

PlcDialogControls::PlcDialogControls(QObject *parent) : QObject(parent) {}

PlcControl PlcDialogControls::kindRadio(int page)
{
    // There is no range check here, so page must be 0 .. 7.
    return kKindRadios[page];
}

QString PlcDialogControls::itemText(PlcControl c) const
{
    const PlcControlState &state = control(c);
    if (state.index < 0 || state.index >= state.items.size())
        return {};
    return state.items.at(state.index);
}

void PlcDialogControls::flush()
{
    QList<PlcControl> changed;
    for (int i = 0; i < kPlcControlCount; ++i) {
        if (m_dirty[i])
            changed.append(PlcControl(i));
    }
    // The marks are cleared before emitting, so writes made by slots reacting to the signal are
    // collected afresh.
    m_dirty.fill(false);
    if (!changed.isEmpty())
        emit controlsChanged(changed);
}

void PlcDialogControls::putItems(PlcControl c, const QStringList &items)
{
    if (at(c).items == items)
        return;
    at(c).items = items;
    touch(c);
}

void PlcDialogControls::putIndex(PlcControl c, int index)
{
    PlcControlState &state = at(c);
    // With three items, both 3 and -5 become -1.
    if (index < 0 || index >= state.items.size())
        index = -1;
    if (state.index == index)
        return;
    state.index = index;
    touch(c);
}

void PlcDialogControls::putText(PlcControl c, const QString &text)
{
    if (at(c).text == text)
        return;
    at(c).text = text;
    touch(c);
}

void PlcDialogControls::putEnabled(PlcControl c, bool enabled)
{
    if (at(c).enabled == enabled)
        return;
    at(c).enabled = enabled;
    touch(c);
}

void PlcDialogControls::putVisible(PlcControl c, bool visible)
{
    if (at(c).visible == visible)
        return;
    at(c).visible = visible;
    touch(c);
}

void PlcDialogControls::putChecked(PlcControl c)
{
    if (const std::vector<C> *group = radioGroupOf(c)) {
        for (C member : *group) {
            // Each member that was checked is cleared and noted as changed; unchecked members are
            // not noted.
            if (member != c && at(member).checked) {
                at(member).checked = false;
                touch(member);
            }
        }
    }
    if (!at(c).checked) {
        at(c).checked = true;
        touch(c);
    }
}

void PlcDialogControls::putLit(PlcControl c, bool lit)
{
    // Lamps share the checked field but belong to no radio group, so lighting one never clears
    // another.
    if (at(c).checked == lit)
        return;
    at(c).checked = lit;
    touch(c);
}

void PlcDialogControls::putPage(int page)
{
    if (page < 0 || page >= PlcPage::Count)
        return;
    at(C::OutputControl).index = page;
    // OutputControl is noted as changed even when the page was already in front.
    touch(C::OutputControl);
    putChecked(kKindRadios[page]);
}

} // namespace q740
