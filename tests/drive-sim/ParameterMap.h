#pragma once

#include "RegisterBank.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace drivesim {

// The parameter registers of the selection the drive runs, with the values each one takes: a
// write (function 6 or 16) that puts a value outside its register's range, or that changes a
// register the drive does not let change while the motor runs (status word bit 0), is refused
// whole with exception 3 and changes nothing. Registers not in the map take any value.
class ParameterMap
{
public:
    explicit ParameterMap(const RegisterBank &bank) : m_bank(bank) {}

    static constexpr int kRefusal = 3;
    static constexpr int kStatusWord = 0x2520;

    static bool handles(const std::string &verb) { return verb == "params"; }
    // "params load FILE", "params off", "params" (the number of registers held).
    std::string command(const std::vector<std::string> &words);

    // Lines "ADDRESS MIN MAX [signed] [run] [+WORD...]": MIN and MAX as the register's number
    // (negative only for a signed register), "run" for a register that may change while the motor
    // runs, +WORD for further words it takes (a disabled value). '#' starts a comment. A register
    // given twice takes the values of both lines. Returns an error text, empty on success.
    std::string loadFile(const std::string &path);
    size_t size() const { return m_ranges.size(); }

    // The exception code for a request of unit (pdu: function code and data), 0 to carry it out.
    int refusal(int unit, const uint8_t *pdu, size_t size) const;

private:
    struct Range
    {
        long min = 0;
        long max = 0xFFFF;
        bool isSigned = false;
        bool runTime = false;
        std::vector<uint16_t> extra;

        bool takes(uint16_t word) const;
    };

    const RegisterBank &m_bank;
    std::map<int, std::vector<Range>> m_ranges;
};

} // namespace drivesim
