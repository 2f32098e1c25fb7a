#pragma once

#include <modbus.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace drivesim {

// The holding registers of every simulated drive: one full map of 65536 words per unit id,
// laid out as libmodbus wants it, so modbus_reply serves reads and writes directly.
class RegisterBank
{
public:
    explicit RegisterBank(const std::vector<int> &units);
    ~RegisterBank();
    RegisterBank(const RegisterBank &) = delete;
    RegisterBank &operator=(const RegisterBank &) = delete;

    bool hasUnit(int unit) const { return m_maps.count(unit) != 0; }
    std::vector<int> units() const;
    modbus_mapping_t *mapping(int unit) const;

    // The registers a freshly powered drive shows: model code, software number, status word ...
    void loadDefaults();
    // The PLC program as "Clear PLC Logic" leaves it (unit -1: every unit): in each of the 20
    // ladder blocks the contact and join bytes 0 and the coil bytes 0xFF, the function-block
    // parameters 0. The run state stays.
    void clearPlcProgram(int unit);
    // unit -1: every unit.
    void set(int unit, int address, uint16_t value);
    uint16_t get(int unit, int address) const;

    // Lines "[unit|*] address value", '#' starts a comment. Returns an error text, empty on success.
    std::string loadFile(const std::string &path);

private:
    std::map<int, modbus_mapping_t *> m_maps;
};

} // namespace drivesim
