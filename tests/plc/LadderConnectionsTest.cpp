// The four connection drawing commands as tables: one case per entry of each decision table (and
// per alternative inside an entry), the rung-1 exceptions, the neighbour rewrites, and the same
// commands run on a ladder at its edges.

#include "PlcTestUtil.h"

#include "plc/ladder/LadderConnections.h"
#include "plc/ladder/LadderModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace q740;
using q740::test::place;

namespace {

// Used both as a neighbour code, cast to quint8, and as an expected result code compared as int,
// so 255 means "empty" on both sides.
constexpr int E = 255; // empty / no neighbour
constexpr int kNo = -1; // no rewrite of that neighbour

using C = ConnectionCommand;
using Cur = ConnectionCursor;

// One row of a decision table. The trailing rewrite fields default to kNo and the cursor to
// Routine, so most rows give only nine values.
struct Case
{
    const char *name;
    C command;
    int rung, column;
    int above, right, below, left; // the neighbours' codes
    int code;                      // the current cell's new code (255: nothing drawn)
    // Expected new codes for the four neighbours. kNo means that neighbour must be left alone.
    int editAbove = kNo, editRight = kNo, editBelow = kNo, editLeft = kNo;
    // Checked only for rows that draw nothing, since a row that draws always expects Routine.
    Cur cursor = Cur::Routine;
};

// Turns a table value into the optional that ConnectionResult uses for a rewrite: kNo becomes no
// value, anything else becomes that code.
std::optional<quint8> edit(int code)
{
    return code == kNo ? std::nullopt : std::optional<quint8>(quint8(code));
}

// Rung 10, column 4 unless a case says otherwise. Neighbour codes: 0x10 a contact (no rewrite),
// 29 a vertical line, 21/22 T pieces, 27 a single stub, 0xE0 a closed comparator contact.
const Case kCases[] = {
    // ---- Draw connection right: U R D L; uj = above joins down, dj = below joins up ----
    {"Right_None", C::Right, 10, 4, E, E, E, E, 1},
    {"Right_L", C::Right, 10, 4, E, E, E, 0x10, 1},
    {"Right_R", C::Right, 10, 4, E, 0x10, E, E, 1},
    {"Right_RL", C::Right, 10, 4, E, 0x10, E, 0x10, 1},
    {"Right_D_dj", C::Right, 10, 4, E, E, 29, E, 25},
    {"Right_D_notDj", C::Right, 10, 4, E, E, 22, E, 1},
    {"Right_RD_dj", C::Right, 10, 4, E, 0x10, 29, E, 25},
    {"Right_RD_notDj", C::Right, 10, 4, E, 0x10, 22, E, 1},
    {"Right_DL_dj_le", C::Right, 10, 4, E, E, 29, 23, 23, kNo, kNo, kNo, 22},
    {"Right_DL_dj", C::Right, 10, 4, E, E, 29, 0x10, 22},
    {"Right_DL_notDj", C::Right, 10, 4, E, E, 22, 0x10, 1},
    {"Right_RDL_dj", C::Right, 10, 4, E, 0x10, 29, 0x10, 22},
    {"Right_RDL_notDj", C::Right, 10, 4, E, 0x10, 22, 0x10, 1},
    {"Right_U_uj", C::Right, 10, 4, 29, E, E, E, 26},
    {"Right_U_notUj", C::Right, 10, 4, 21, E, E, E, 1},
    {"Right_UR_uj", C::Right, 10, 4, 29, 0x10, E, E, 26},
    {"Right_UR_notUj", C::Right, 10, 4, 21, 0x10, E, E, 1},
    {"Right_UL_uj_le", C::Right, 10, 4, 29, E, E, 24, 24, kNo, kNo, kNo, 21},
    {"Right_UL_uj", C::Right, 10, 4, 29, E, E, 0x10, 21},
    {"Right_UL_notUj", C::Right, 10, 4, 21, E, E, 0x10, 1},
    {"Right_UD_both", C::Right, 10, 4, 29, E, 29, E, 30},
    {"Right_UD_uj", C::Right, 10, 4, 29, E, 22, E, 26},
    {"Right_UD_dj", C::Right, 10, 4, 21, E, 29, E, 25},
    {"Right_UD_neither", C::Right, 10, 4, 21, E, 22, E, 1},
    {"Right_UDL_both_le", C::Right, 10, 4, 29, E, 29, 31, 31, kNo, kNo, kNo, 20},
    {"Right_UDL_both", C::Right, 10, 4, 29, E, 29, 0x10, 20},
    {"Right_UDL_uj", C::Right, 10, 4, 29, E, 22, 0x10, 24},
    {"Right_UDL_dj", C::Right, 10, 4, 21, E, 29, 0x10, 23},
    {"Right_UDL_neither", C::Right, 10, 4, 21, E, 22, 0x10, 1},
    {"Right_URL_uj", C::Right, 10, 4, 29, 0x10, E, 0x10, 21},
    {"Right_URL_notUj", C::Right, 10, 4, 21, 0x10, E, 0x10, 1},
    {"Right_URD_both_re", C::Right, 10, 4, 29, 30, 29, E, 20, kNo, 20},
    {"Right_URD_both", C::Right, 10, 4, 29, 0x10, 29, E, 30},
    {"Right_URD_uj", C::Right, 10, 4, 29, 0x10, 22, E, 21},
    {"Right_URD_dj", C::Right, 10, 4, 21, 0x10, 29, E, 22},
    {"Right_URD_neither", C::Right, 10, 4, 21, 0x10, 22, E, 1},
    {"Right_URDL_both", C::Right, 10, 4, 29, 0x10, 29, 0x10, 20},
    {"Right_URDL_uj", C::Right, 10, 4, 29, 0x10, 22, 0x10, 21},
    {"Right_URDL_dj", C::Right, 10, 4, 21, 0x10, 29, 0x10, 22},
    {"Right_URDL_neither", C::Right, 10, 4, 21, 0x10, 22, 0x10, 1},
    // The examples: an empty rung; under a vertical line; a vertical line on the left; 25 on the
    // right with 29 below.
    {"Right_EmptyRung", C::Right, 1, 1, E, E, E, E, 1},
    {"Right_UnderVerticalLine", C::Right, 10, 4, 29, E, E, E, 26},
    {"Right_VerticalLineLeft", C::Right, 10, 4, E, E, E, 29, 1, kNo, kNo, kNo, 30},
    {"Right_25Right_29Below", C::Right, 10, 4, E, 25, 29, E, 25, kNo, 22},
    // Column 6: a relay coil with code 0 in column 7 counts as empty.
    {"Right_Column6_RelayCoilZero", C::Right, 10, 6, E, 0, 29, E, 25},

    // ---- Draw connection left ----
    {"Left_None", C::Left, 10, 4, E, E, E, E, 1},
    {"Left_L", C::Left, 10, 4, E, E, E, 0x10, 1},
    {"Left_R", C::Left, 10, 4, E, 0x10, E, E, 1},
    {"Left_RL_edits", C::Left, 10, 4, E, 29, E, 29, 1, kNo, 31, kNo, 30},
    {"Left_D_dj", C::Left, 10, 4, E, E, 29, E, 23},
    {"Left_D_notDj", C::Left, 10, 4, E, E, 22, E, 1},
    {"Left_DL_dj", C::Left, 10, 4, E, E, 29, 0x10, 23},
    {"Left_DL_notDj", C::Left, 10, 4, E, E, 22, 0x10, 1},
    {"Left_RD_dj", C::Left, 10, 4, E, 0x10, 29, E, 22},
    {"Left_RD_notDj", C::Left, 10, 4, E, 0x10, 22, E, 1},
    {"Left_RDL_dj", C::Left, 10, 4, E, 0x10, 29, 0x10, 22},
    {"Left_RDL_notDj", C::Left, 10, 4, E, 0x10, 22, 0x10, 1},
    {"Left_U_uj", C::Left, 10, 4, 29, E, E, E, 24},
    {"Left_U_notUj", C::Left, 10, 4, 21, E, E, E, 1},
    {"Left_UL_uj", C::Left, 10, 4, 29, E, E, 0x10, 24},
    {"Left_UL_notUj", C::Left, 10, 4, 21, E, E, 0x10, 1},
    {"Left_UD_both", C::Left, 10, 4, 29, E, 29, E, 31},
    {"Left_UD_uj", C::Left, 10, 4, 29, E, 22, E, 31},
    {"Left_UD_dj", C::Left, 10, 4, 21, E, 29, E, 23},
    {"Left_UD_neither", C::Left, 10, 4, 21, E, 22, E, 1},
    {"Left_UDL_both", C::Left, 10, 4, 29, E, 29, 0x10, 31},
    {"Left_UDL_uj", C::Left, 10, 4, 29, E, 22, 0x10, 24},
    {"Left_UDL_dj", C::Left, 10, 4, 21, E, 29, 0x10, 23},
    {"Left_UDL_neither", C::Left, 10, 4, 21, E, 22, 0x10, 1},
    {"Left_UR_uj_re", C::Left, 10, 4, 29, 26, E, E, 26, kNo, 21},
    {"Left_UR_uj", C::Left, 10, 4, 29, 0x10, E, E, 21},
    {"Left_UR_notUj", C::Left, 10, 4, 21, 0x10, E, E, 1},
    {"Left_URL_uj", C::Left, 10, 4, 29, 0x10, E, 0x10, 21},
    {"Left_URL_notUj", C::Left, 10, 4, 21, 0x10, E, 0x10, 1},
    {"Left_URD_both", C::Left, 10, 4, 29, 0x10, 29, E, 20},
    {"Left_URD_uj", C::Left, 10, 4, 29, 0x10, 22, E, 21},
    {"Left_URD_dj", C::Left, 10, 4, 21, 0x10, 29, E, 22},
    {"Left_URD_neither", C::Left, 10, 4, 21, 0x10, 22, E, 1},
    {"Left_URDL_both", C::Left, 10, 4, 29, 0x10, 29, 0x10, 20},
    {"Left_URDL_uj", C::Left, 10, 4, 29, 0x10, 22, 0x10, 21},
    {"Left_URDL_dj", C::Left, 10, 4, 21, 0x10, 29, 0x10, 22},
    {"Left_URDL_neither", C::Left, 10, 4, 21, 0x10, 22, 0x10, 1},
    // Not a mirror image of the right command: D+L here, R+D there.
    {"Left_DL_isNotRightsRD", C::Left, 10, 4, E, E, 29, 23, 23, kNo, kNo, kNo, 22},
    {"Left_UnderVerticalLine", C::Left, 10, 4, 29, E, E, E, 24},

    // ---- Draw line up: U occupied above; D below other than 0, 1, 22, 23, 25; left lc 0x10,
    // lx 20, lt 21, lo 27; right rj 0x10 (rc) or 21, not rj 0xE0 ----
    {"Up_None", C::Up, 10, 4, E, E, E, E, 29},
    {"Up_L_lj", C::Up, 10, 4, E, E, E, 0x10, 24},
    {"Up_L_notLj", C::Up, 10, 4, E, E, E, 21, 29},
    {"Up_D", C::Up, 10, 4, E, E, 29, E, 29},
    {"Up_D_belowLineIsNotD", C::Up, 10, 4, E, E, 25, E, 29},
    {"Up_DL_lj", C::Up, 10, 4, E, E, 29, 20, 31},
    {"Up_DL_notLj", C::Up, 10, 4, E, E, 29, 27, 29},
    {"Up_R_rj", C::Up, 10, 4, E, 0x10, E, E, 26},
    {"Up_R_notRj", C::Up, 10, 4, E, 0xE0, E, E, 29},
    {"Up_RL_lj_rj", C::Up, 10, 4, E, 21, E, 0x10, 21},
    {"Up_RL_lj_notRj", C::Up, 10, 4, E, 0xE0, E, 0x10, 20},
    {"Up_RL_notLj", C::Up, 10, 4, E, 0x10, E, 27, 30},
    {"Up_RD_rj", C::Up, 10, 4, E, 0x10, 29, E, 30},
    {"Up_RD_notRj", C::Up, 10, 4, E, 0xE0, 29, E, 29},
    {"Up_RDL_lc_rj", C::Up, 10, 4, E, 0x10, 29, 0x10, 20},
    {"Up_RDL_lc_notRj", C::Up, 10, 4, E, 0xE0, 29, 0x10, 23},
    {"Up_RDL_lx", C::Up, 10, 4, E, 0xE0, 29, 26, 20},
    {"Up_RDL_lt", C::Up, 10, 4, E, 0xE0, 29, 22, 20},
    {"Up_RDL_lo_rj", C::Up, 10, 4, E, 0x10, 29, 27, 26},
    {"Up_RDL_lo_notRj", C::Up, 10, 4, E, 0xE0, 29, 27, 29},
    {"Up_U_underLine", C::Up, 10, 4, 1, E, E, E, 29, 22},
    {"Up_U_under21", C::Up, 10, 4, 21, E, E, E, 29, 20},
    {"Up_U_under24", C::Up, 10, 4, 24, E, E, E, 29, 31},
    {"Up_U_under26", C::Up, 10, 4, 26, E, E, E, 29, 30},
    {"Up_U_underVerticalLine", C::Up, 10, 4, 29, E, E, E, E, kNo, kNo, kNo, kNo, Cur::OneRungUp},
    {"Up_UL_lj", C::Up, 10, 4, 29, E, E, 0x10, 24},
    {"Up_UL_notLj", C::Up, 10, 4, 29, E, E, 27, 29},
    {"Up_UD", C::Up, 10, 4, 29, E, 29, 27, 29},
    {"Up_UD_only", C::Up, 10, 4, 29, E, 29, E, 29},
    {"Up_UDL_lj_aboveJoins", C::Up, 10, 4, 29, E, 29, 0x10, 31},
    {"Up_UDL_lj_aboveLine", C::Up, 10, 4, 1, E, 29, 0x10, 31, 22},
    {"Up_UDL_lj_aboveOther", C::Up, 10, 4, 28, E, 29, 0x10, 29},
    {"Up_UDL_notLj", C::Up, 10, 4, 29, E, 29, 27, 29},
    {"Up_UR_rj", C::Up, 10, 4, 29, 0x10, E, E, 26},
    {"Up_UR_notRj", C::Up, 10, 4, 29, 0xE0, E, E, 29},
    {"Up_URL_lj", C::Up, 10, 4, 29, 0xE0, E, 0x10, 21},
    {"Up_URL_rc", C::Up, 10, 4, 29, 0x10, E, 27, 30},
    {"Up_URL_neither", C::Up, 10, 4, 29, 21, E, 27, 29},
    {"Up_URD_rj", C::Up, 10, 4, 29, 0x10, 29, E, 30},
    {"Up_URD_notRj", C::Up, 10, 4, 29, 0xE0, 29, E, 29},
    {"Up_URDL_rj", C::Up, 10, 4, 29, 0x10, 29, 27, 20},
    {"Up_URDL_notRj", C::Up, 10, 4, 29, 0xE0, 29, 27, 31},
    // Rung 1: L with lj and D alone draw nothing; R+D+L gives 22 for 20.
    {"Up_Rung1_L_lj", C::Up, 1, 4, E, E, E, 0x10, E, kNo, kNo, kNo, kNo, Cur::Stay},
    {"Up_Rung1_L_notLj", C::Up, 1, 4, E, E, E, 21, 29},
    {"Up_Rung1_D", C::Up, 1, 4, E, E, 29, E, E, kNo, kNo, kNo, kNo, Cur::Stay},
    {"Up_Rung1_RDL_lc_rj", C::Up, 1, 4, E, 0x10, 29, 0x10, 22},
    {"Up_Rung1_RDL_lc_notRj", C::Up, 1, 4, E, 0xE0, 29, 0x10, 23},
    {"Up_Rung1_RDL_lx", C::Up, 1, 4, E, 0xE0, 29, 20, 22},
    {"Up_Rung1_RDL_lo_rj", C::Up, 1, 4, E, 0x10, 29, 27, 26},
    {"Up_Rung1_DL", C::Up, 1, 4, E, E, 29, 0x10, 31},
    // Column 6: a relay coil with code 0 counts as occupied and joining; in column 4 code 0 is empty.
    {"Up_Column6_RelayCoilZero", C::Up, 10, 6, E, 0, E, E, 26},
    {"Up_Column4_ZeroIsEmpty", C::Up, 10, 4, E, 0, E, E, 29},
    {"Up_Column6_RelayReset", C::Up, 10, 6, E, 0x80, E, E, 26},

    // ---- Draw line down: U above other than 0, 1, 21, 24, 26 (ua 20, ub 29, uo 27); D below
    // occupied (de 1, 22, 23, 25); right rc 0x10, r21, r24, r25, r29, ro 26 ----
    {"Down_None", C::Down, 10, 4, E, E, E, E, 29},
    {"Down_L_lc", C::Down, 10, 4, E, E, E, 0x10, 23},
    {"Down_L_lx", C::Down, 10, 4, E, E, E, 30, 23},
    {"Down_L_lt", C::Down, 10, 4, E, E, E, 22, 29},
    {"Down_L_lo", C::Down, 10, 4, E, E, E, 27, 29},
    {"Down_DL_lc", C::Down, 10, 4, E, E, 29, 0x10, 23},
    {"Down_DL_lc_belowLine", C::Down, 10, 4, E, E, 1, 0x10, 23, kNo, kNo, 21},
    {"Down_DL_lo", C::Down, 10, 4, E, E, 29, 27, 29},
    {"Down_D", C::Down, 10, 4, E, E, 29, E, 29},
    {"Down_D_lineStays", C::Down, 10, 4, E, E, 1, E, 29},
    {"Down_D_22Stays", C::Down, 10, 4, E, E, 22, E, 29},
    {"Down_D_23", C::Down, 10, 4, E, E, 23, E, 29, kNo, kNo, 31},
    {"Down_D_25", C::Down, 10, 4, E, E, 25, E, 29, kNo, kNo, 30},
    {"Down_R_rc", C::Down, 10, 4, E, 0x10, E, E, 25},
    {"Down_R_r21", C::Down, 10, 4, E, 21, E, E, 25},
    {"Down_R_r25", C::Down, 10, 4, E, 25, E, E, 25},
    {"Down_R_r24", C::Down, 10, 4, E, 24, E, E, 29},
    {"Down_R_ro", C::Down, 10, 4, E, 26, E, E, 29},
    {"Down_RL_lc_rk", C::Down, 10, 4, E, 24, E, 0x10, 22},
    {"Down_RL_lx_notRk", C::Down, 10, 4, E, 25, E, 20, 20},
    {"Down_RL_lt", C::Down, 10, 4, E, 0x10, E, 21, 30},
    {"Down_RL_lo", C::Down, 10, 4, E, 0x10, E, 27, 30},
    {"Down_RD_rk", C::Down, 10, 4, E, 21, 29, E, 25},
    {"Down_RD_notRk", C::Down, 10, 4, E, 29, 29, E, 29},
    {"Down_RDL_lc_rk", C::Down, 10, 4, E, 0x10, 29, 0x10, 22},
    {"Down_RDL_lc_notRk", C::Down, 10, 4, E, 26, 29, 0x10, 23},
    {"Down_RDL_lx", C::Down, 10, 4, E, 26, 29, 25, 22},
    {"Down_RDL_lt", C::Down, 10, 4, E, 26, 29, 21, 22},
    {"Down_RDL_lo_rk", C::Down, 10, 4, E, 0x10, 29, 27, 26},
    {"Down_RDL_lo_notRk", C::Down, 10, 4, E, 26, 29, 27, 29},
    {"Down_U", C::Down, 10, 4, 29, E, E, E, 29},
    {"Down_U_lineAboveIsNotU", C::Down, 10, 4, 1, E, E, 0x10, 23},
    {"Down_UL_lo", C::Down, 10, 4, 29, E, E, 27, 29},
    {"Down_UL_lc_uj", C::Down, 10, 4, 29, E, E, 0x10, 31},
    {"Down_UL_lc_ua", C::Down, 10, 4, 20, E, E, 0x10, 31},
    {"Down_UL_lt_uo", C::Down, 10, 4, 27, E, E, 21, 23},
    {"Down_UD", C::Down, 10, 4, 29, E, 29, E, 29},
    {"Down_UDL_lc", C::Down, 10, 4, 29, E, 29, 0x10, 31},
    {"Down_UDL_lt", C::Down, 10, 4, 29, E, 29, 21, 29},
    {"Down_UR_rc", C::Down, 10, 4, 29, 0x10, E, E, 30},
    {"Down_UR_r24", C::Down, 10, 4, 29, 24, E, E, 30},
    {"Down_UR_r21", C::Down, 10, 4, 29, 21, E, E, 26},
    {"Down_UR_other", C::Down, 10, 4, 29, 25, E, E, 29},
    {"Down_URL_lc_ua_rk", C::Down, 10, 4, 20, 0x10, E, 0x10, 20},
    {"Down_URL_lc_ua_r29", C::Down, 10, 4, 22, 29, E, 0x10, 20},
    {"Down_URL_lc_ua_ro", C::Down, 10, 4, 23, 26, E, 0x10, 22},
    {"Down_URL_lx_ub", C::Down, 10, 4, 29, 0x10, E, 20, 22},
    {"Down_URL_lc_uo", C::Down, 10, 4, 27, 0x10, E, 0x10, 22},
    {"Down_URL_lt_rk", C::Down, 10, 4, 29, 0x10, E, 21, 25},
    {"Down_URL_lo_r29", C::Down, 10, 4, 29, 29, E, 27, 25},
    {"Down_URL_lo_ro", C::Down, 10, 4, 29, 26, E, 27, 29},
    {"Down_URD_rc", C::Down, 10, 4, 29, 0x10, 29, E, 30},
    {"Down_URD_de", C::Down, 10, 4, 29, 26, 22, E, 29, kNo, kNo, 20},
    {"Down_URD_notDe", C::Down, 10, 4, 29, 26, 29, E, 25},
    {"Down_URDL_uj_lc_rk", C::Down, 10, 4, 29, 0x10, 29, 0x10, 20},
    {"Down_URDL_uj_lt_de", C::Down, 10, 4, 29, 26, 25, 21, 31, kNo, kNo, 30},
    {"Down_URDL_uj_lc_notDe", C::Down, 10, 4, 20, 26, 29, 0x10, 29},
    {"Down_URDL_uj_lo_rk", C::Down, 10, 4, 29, 24, 29, 27, 30},
    {"Down_URDL_uj_lo_notRk", C::Down, 10, 4, 29, 26, 29, 27, 29},
    {"Down_URDL_uo_de_lc_rk", C::Down, 10, 4, 27, 0x10, 23, 0x10, 22, kNo, kNo, 31},
    {"Down_URDL_uo_de_lc_notRk", C::Down, 10, 4, 27, 26, 1, 0x10, 23, kNo, kNo, 21},
    {"Down_URDL_uo_de_lo_rk", C::Down, 10, 4, 27, 0x10, 22, 27, 25, kNo, kNo, 20},
    {"Down_URDL_uo_de_lo_notRk", C::Down, 10, 4, 27, 26, 22, 27, 22, kNo, kNo, 20},
    {"Down_URDL_uo_lc_rk", C::Down, 10, 4, 27, 0x10, 29, 0x10, 22},
    {"Down_URDL_uo_lx_notRk", C::Down, 10, 4, 27, 26, 29, 20, 29},
    {"Down_URDL_uo_lo_rk", C::Down, 10, 4, 27, 0x10, 29, 27, 26},
    {"Down_URDL_uo_lo_notRk", C::Down, 10, 4, 27, 26, 29, 27, 29},
    // Beside an open input contact; above 25 on rung 2 and on rung 1; rung 1 with a vertical
    // line below steps down onto it.
    {"Down_BesideInputContact", C::Down, 10, 2, E, E, E, 0x10, 23},
    {"Down_Above25_Rung2", C::Down, 2, 4, E, E, 25, E, 29, kNo, kNo, 30},
    {"Down_Above25_Rung1", C::Down, 1, 4, E, E, 25, E, E, kNo, kNo, 30, kNo, Cur::Stay},
    {"Down_Above23_Rung1", C::Down, 1, 4, E, E, 23, E, E, kNo, kNo, 31, kNo, Cur::Stay},
    {"Down_Above29_Rung1", C::Down, 1, 4, E, E, 29, E, E, kNo, kNo, kNo, kNo, Cur::OneRungDown},
    {"Down_Column6_RelayCoilZero", C::Down, 10, 6, E, 0, E, E, 25},
    {"Down_Column6_EmptyCoil", C::Down, 10, 6, E, E, E, E, 29},
};

// Parameterized over kCases, one test instance per row.
class DrawConnectionTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(DrawConnectionTable, GivesTheCodeTheRewritesAndTheCursor)
{
    const Case &c = GetParam();
    ConnectionCells cells;
    cells.current = 255;
    cells.above = quint8(c.above);
    cells.right = quint8(c.right);
    cells.below = quint8(c.below);
    cells.left = quint8(c.left);
    ConnectionResult expected;
    expected.code = quint8(c.code);
    expected.above = edit(c.editAbove);
    expected.right = edit(c.editRight);
    expected.below = edit(c.editBelow);
    expected.left = edit(c.editLeft);
    // A row's cursor is used only when its code is E. For example, Up_U_underVerticalLine expects
    // OneRungUp, while every drawing row expects Routine whatever its cursor field says.
    expected.cursor = c.code == E ? c.cursor : Cur::Routine;
    const ConnectionResult result = DrawConnection(c.command, cells, c.rung, c.column);
    // Compared as int so that 255 and the other codes print as numbers on failure.
    EXPECT_EQ(int(result.code), c.code);
    EXPECT_EQ(result.above, expected.above);
    EXPECT_EQ(result.right, expected.right);
    EXPECT_EQ(result.below, expected.below);
    EXPECT_EQ(result.left, expected.left);
    EXPECT_EQ(result.cursor, expected.cursor);
    // The current cell's own code never changes the decision.
    cells.current = 0x20;
    // The whole result must match, with the same code, rewrites and cursor, when the current cell
    // holds 0x20 instead of 255.
    EXPECT_EQ(DrawConnection(c.command, cells, c.rung, c.column), result);
}

// GoogleTest needs parameter names that are unique and made of letters, digits and underscores, so
// each row's name must follow that rule.
INSTANTIATE_TEST_SUITE_P(Tables, DrawConnectionTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Every combination of occupied neighbours has a row in each table: no command ever fails to decide,
// and the horizontal commands always draw.
TEST(DrawConnectionTables, CoverEveryNeighbourhood)
{
    // The codes the tables use, plus 9 and 0x80, which they do not list, plus empty. With left
    // limited to five values, this gives 4 commands × 3 rungs × 19³ × 5 = 411540 calls.
    const quint8 samples[] = {0, 1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 9, 0x10, 0x80, 0xE0, 255};
    for (const C command : {C::Right, C::Left, C::Up, C::Down}) {
        // Rung 1 has its own exceptions. Rung 80 is the last rung, with nothing below it.
        for (const int rung : {1, 40, 80}) {
            for (const quint8 above : samples)
                for (const quint8 right : samples)
                    for (const quint8 below : samples)
                        for (const quint8 left : {quint8(255), quint8(0x10), quint8(21), quint8(27), quint8(29)}) {
                            // Aggregate order is current, above, right, below, left, matching the
                            // named assignments in the table test.
                            const ConnectionResult r = DrawConnection(command, {255, above, right, below, left}, rung, 4);
                            if (command == C::Right || command == C::Left) {
                                // A horizontal command always draws something, whatever surrounds
                                // the cell.
                                ASSERT_NE(r.code, 255) << int(above) << " " << int(right) << " " << int(below);
                            }
                            // Any command gives only 255, 1 or a code from 20 to 31, never a
                            // contact or other element code.
                            ASSERT_TRUE(r.code == 255 || r.code == 1 || (r.code >= 20 && r.code <= 31));
                        }
        }
    }
}

// A neighbour rewrite function, a label for failure messages, and the only from-to pairs it may
// change.
struct EditCase
{
    quint8 (*edit)(quint8);
    const char *name;
    std::initializer_list<std::pair<int, int>> rewrites;
};

// Every code from 0 to 255 is checked. Listed codes must map to their targets, and any other code
// must come back unchanged: LeftNeighbourEdit maps 29 to 30 but leaves 0x10 as 0x10.
TEST(DrawConnectionEdits, RewriteOnlyTheirCodes)
{
    const EditCase cases[] = {
        {LeftNeighbourEdit, "left", {{23, 22}, {24, 21}, {29, 30}, {31, 20}}},
        {RightNeighbourEdit, "right", {{25, 22}, {26, 21}, {29, 31}, {30, 20}}},
        {UpperNeighbourEdit, "upper", {{1, 22}, {21, 20}, {24, 31}, {26, 30}}},
        {LowerNeighbourEdit, "lower", {{1, 21}, {22, 20}, {23, 31}, {25, 30}}},
    };
    for (const EditCase &c : cases) {
        // The counter is an int, since a quint8 counter could never exceed 255 and the loop would
        // not end.
        for (int code = 0; code <= 255; ++code) {
            // Starts as "unchanged" and is replaced only if the code is one of the listed sources.
            int expected = code;
            for (const auto &[from, to] : c.rewrites)
                if (from == code)
                    expected = to;
            EXPECT_EQ(int(c.edit(quint8(code))), expected) << c.name << " " << code;
        }
    }
}

// ---- On a ladder ------------------------------------------------------------------------------

TEST(DrawConnectionLadder, RewritesNeighboursAndDrawsTheCell)
{
    LadderModel ladder;
    // place takes rung, column, cell code and element number.
    place(ladder, 4, 3, 29, 0); // a vertical line in a contact column, on the left
    place(ladder, 4, 5, 25, 0); // 25 on the right
    place(ladder, 5, 4, 29, 0); // 29 below
    // Cleared so the check at the end shows that drawing sets it.
    ladder.setLadderModified(false);
    // At rung 4, column 4, the neighbours are left 29, right 25, below 29 and nothing above. That
    // is R+D+L with dj, giving 22. The left neighbour is rewritten 29 → 30 and the right 25 → 22,
    // as the table row Right_25Right_29Below also expects.
    const ConnectionResult result = ApplyConnection(ladder, C::Right, 4, 4);
    EXPECT_EQ(result.code, 22) << "R+D+L with dj";
    EXPECT_EQ(ladder.cell(4, 4).CellType, 22);
    EXPECT_EQ(ladder.cell(4, 3).CellType, 30);
    EXPECT_EQ(ladder.cell(4, 5).CellType, 22);
    EXPECT_EQ(ladder.cell(5, 4).CellType, 29) << "the cell below is not rewritten by a horizontal";
    EXPECT_TRUE(ladder.LadderModified());
}

// Up with a vertical line above draws nothing and asks for the cursor to move one rung up. The
// cell keeps its code and number, and the ladder stays unmodified.
TEST(DrawConnectionLadder, NothingDrawnChangesNothing)
{
    LadderModel ladder;
    place(ladder, 9, 4, 29, 0);
    place(ladder, 10, 4, 0x10, 3); // what stands in the cell stays as it was
    ladder.setLadderModified(false);
    const ConnectionResult result = ApplyConnection(ladder, C::Up, 10, 4);
    EXPECT_EQ(result.code, 255);
    EXPECT_EQ(result.cursor, Cur::OneRungUp);
    EXPECT_EQ(ladder.cell(10, 4).CellType, 0x10);
    EXPECT_EQ(ladder.cell(10, 4).ElementNumber, 3);
    EXPECT_EQ(ladder.cell(9, 4).CellType, 29);
    EXPECT_FALSE(ladder.LadderModified());
}

// Left with no neighbours draws code 1 (Left_None). The cell's earlier code 0x20 and number 4 are
// both replaced, the number by 0.
TEST(DrawConnectionLadder, ADrawnPieceHasNumberZero)
{
    LadderModel ladder;
    place(ladder, 10, 3, 0x20, 4);
    ApplyConnection(ladder, C::Left, 10, 3);
    EXPECT_EQ(ladder.cell(10, 3).CellType, 1);
    EXPECT_EQ(ladder.cell(10, 3).ElementNumber, 0);
}

// Rung 79 sees rung 80 below it; on rung 80 nothing below counts, and on rung 1 nothing above.
TEST(DrawConnectionLadder, EdgesOfTheLadder)
{
    LadderModel ladder;
    // From rung 79, rung 80 is the cell below. Down_D_25's rule applies there: the current cell
    // gets 29 and the 25 below is rewritten to 30.
    place(ladder, 80, 4, 25, 0);
    EXPECT_EQ(ConnectionCellsAt(ladder, 79, 4).below, 25);
    EXPECT_EQ(ApplyConnection(ladder, C::Down, 79, 4).code, 29);
    EXPECT_EQ(ladder.cell(80, 4).CellType, 30) << "rung 80 took the branch up";

    // On the last rung the cell below reads as 255, so Down with nothing around gives 29, as in
    // Down_None.
    const ConnectionCells bottom = ConnectionCellsAt(ladder, 80, 6);
    EXPECT_EQ(bottom.below, 255);
    EXPECT_EQ(ApplyConnection(ladder, C::Down, 80, 6).code, 29);
    // Outside the ladder at the top and at the left edge, neighbours read as 255.
    EXPECT_EQ(ConnectionCellsAt(ladder, 1, 2).above, 255);
    EXPECT_EQ(ConnectionCellsAt(ladder, 1, 1).left, 255);
    // Code 0 in column 7 is passed on as 0, not turned into 255. The tables treat it as a relay
    // coil, as in Right_Column6_RelayCoilZero and Up_Column6_RelayCoilZero.
    place(ladder, 5, 7, 0x00, 9);
    EXPECT_EQ(ConnectionCellsAt(ladder, 5, 6).right, 0) << "a relay coil Q1";
}

} // namespace
