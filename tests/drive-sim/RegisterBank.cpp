/*
 * Owns one libmodbus mapping per simulated unit and gives read and write access to its holding
 * registers. The constructor allocates the mappings and the destructor frees them. set writes to
 * one unit or, with unit -1, to all of them, while get and mapping look up a single unit.
 * loadDefaults writes the power-on presets and an empty PLC program to every unit. loadFile
 * overlays register values from a text file through the same set.
 */
#include "RegisterBank.h"

#include "ModbusFrame.h"

#include <fstream>
#include <sstream>

namespace drivesim {

namespace {

// Every 16-bit address has its own register, so address & 0xFFFF always indexes inside the table.
constexpr int kRegisterCount = 65536;

struct Preset
{
    int address;
    uint16_t value;
};

// A stopped, ready drive of the smallest model with software number 125 (version 1.25).
constexpr Preset kDefaults[] = {
    {0x0002, 0x0001}, // run command source: terminals
    {0x0D00, 0x0001}, // model code
    {0x0D01, 125},    // software number
    {0x0D08, 0x0000}, // parameter reset
    {0x2520, 0x0004}, // status word: ready, stopped, no fault
    {0xA600, 0x0000}, // drive PLC stopped
};

constexpr int kPlcLadderRegister = 0xA000;
constexpr int kPlcLadderBlocks = 20;
constexpr int kPlcParameterRegister = 0xA200;
constexpr int kPlcParameterLastRegister = 0xA2B8;

} // namespace

RegisterBank::RegisterBank(const std::vector<int> &units)
{
    for (int unit : units) {
        // A unit listed twice gets a single mapping, which the destructor frees once. Each mapping
        // has 64 coils and 65536 holding registers, with no discrete inputs or input registers.
        if (m_maps.count(unit))
            continue;
        // A few coils as well, so function 5 and 15 have something to work on.
        m_maps[unit] = modbus_mapping_new(64, 0, kRegisterCount, 0);
    }
}

RegisterBank::~RegisterBank()
{
    for (auto &[unit, map] : m_maps)
        modbus_mapping_free(map);
}

std::vector<int> RegisterBank::units() const
{
    std::vector<int> list;
    for (const auto &[unit, map] : m_maps)
        list.push_back(unit);
    return list;
}

modbus_mapping_t *RegisterBank::mapping(int unit) const
{
    const auto it = m_maps.find(unit);
    // nullptr for a unit the bank was not built with.
    return it == m_maps.end() ? nullptr : it->second;
}

void RegisterBank::loadDefaults()
{
    // Presets go to every unit (-1), so all drives start identical.
    for (const Preset &preset : kDefaults)
        set(-1, preset.address, preset.value);
    // The run-state register 0xA600 among the presets lies outside the cleared ranges and keeps
    // its preset.
    clearPlcProgram(-1);
}

void RegisterBank::clearPlcProgram(int unit)
{
    // In each of the 20 ladder blocks of 10 registers the contact and join bytes are 0 and the
    // four coil bytes (registers 6 and 7 of the block) 0xFF.
    for (int block = 0; block < kPlcLadderBlocks; ++block) {
        // Blocks sit 10 registers apart: block 2 spans 0xA014 to 0xA01D and gets 0xFFFF at 0xA01A
        // and 0xA01B. All 20 blocks cover 0xA000 to 0xA0C7.
        const int first = kPlcLadderRegister + 10 * block;
        for (int i = 0; i < 10; ++i)
            set(unit, first + i, (i == 6 || i == 7) ? 0xFFFF : 0x0000);
    }
    // 0xA200 through 0xA2B8 inclusive, 185 registers.
    for (int address = kPlcParameterRegister; address <= kPlcParameterLastRegister; ++address)
        set(unit, address, 0);
}

void RegisterBank::set(int unit, int address, uint16_t value)
{
    for (auto &[u, map] : m_maps) {
        // A unit number not in the bank matches nothing, so a write to it goes nowhere.
        if (unit == -1 || unit == u)
            map->tab_registers[address & 0xFFFF] = value;
    }
}

uint16_t RegisterBank::get(int unit, int address) const
{
    const modbus_mapping_t *map = mapping(unit);
    // Unknown units read as 0 rather than failing.
    return map ? map->tab_registers[address & 0xFFFF] : 0;
}

std::string RegisterBank::loadFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return "cannot read " + path;
    // Lines are applied as they are read, so on an error every earlier line has already changed
    // the registers.
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.empty())
            continue;
        const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
        if (tokens.size() != 2 && tokens.size() != 3)
            return where + "expected \"[unit] address value\"";
        int unit = -1;
        // With two tokens, or "*" as the first of three, the line applies to every unit.
        if (tokens.size() == 3 && tokens[0] != "*") {
            const auto u = parseNumber(tokens[0]);
            if (!u || !hasUnit(int(*u)))
                return where + "unknown unit " + tokens[0];
            unit = int(*u);
        }
        const auto address = parseNumber(tokens[tokens.size() - 2]);
        const auto value = parseNumber(tokens.back());
        if (!address || *address < 0 || *address > 0xFFFF)
            return where + "bad address " + tokens[tokens.size() - 2];
        // Negative values are stored as their 16-bit pattern: -1 becomes 0xFFFF.
        if (!value || *value < -32768 || *value > 0xFFFF)
            return where + "bad value " + tokens.back();
        set(unit, int(*address), uint16_t(*value));
    }
    return {};
}

} // namespace drivesim
