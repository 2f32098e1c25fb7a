/*
 * Holds the allowed values of drive parameter registers and judges single and multiple register
 * writes against them. loadFile parses a text map into address → list of Range, and command
 * handles the "params" verb by loading, clearing or counting that map. refusal checks a request
 * PDU before it is carried out. It reads the addressed unit's status word from the shared
 * RegisterBank to decide whether run-time rules apply. An empty map refuses nothing.
 */
#include "ParameterMap.h"

#include "ModbusFrame.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace drivesim {

bool ParameterMap::Range::takes(uint16_t word) const
{
    // A signed range reads the word as two's complement, so 0xFFFF counts as -1 and fits a MIN of
    // -10; unsigned, it counts as 65535.
    const long value = isSigned ? long(int16_t(word)) : long(word);
    // Extra words are compared as raw 16-bit patterns, with no sign reading.
    return (min <= value && value <= max) || std::find(extra.begin(), extra.end(), word) != extra.end();
}

std::string ParameterMap::loadFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        return "cannot read the parameter map " + path;
    // Built apart and moved into m_ranges only at the end, so a file with an error leaves the
    // previous map in place.
    std::map<int, std::vector<Range>> ranges;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (const auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;)
            fields.push_back(word);
        if (fields.empty())
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (fields.size() < 3)
            return where + "ADDRESS MIN MAX [signed] [run] [+WORD...] expected";
        const auto address = parseNumber(fields[0]);
        const auto min = parseNumber(fields[1]);
        const auto max = parseNumber(fields[2]);
        if (!address || *address < 0 || *address > 0xFFFF)
            return where + "bad address " + fields[0];
        // MIN may go down to -32768 and MAX up to 0xFFFF, covering signed and unsigned registers
        // alike.
        if (!min || !max || *min > *max || *min < -32768 || *max > 0xFFFF)
            return where + "bad range " + fields[1] + " " + fields[2];
        Range range;
        range.min = *min;
        range.max = *max;
        for (size_t i = 3; i < fields.size(); ++i) {
            const std::string &flag = fields[i];
            if (flag == "signed") {
                range.isSigned = true;
            } else if (flag == "run") {
                range.runTime = true;
            } else if (flag.size() > 1 && flag[0] == '+') {
                const auto word = parseNumber(flag.substr(1));
                if (!word || *word < -32768 || *word > 0xFFFF)
                    return where + "bad word " + flag;
                // A negative word is kept as its 16-bit pattern: "+-1" stores 0xFFFF.
                range.extra.push_back(uint16_t(*word));
            } else {
                return where + "unknown flag " + flag;
            }
        }
        if (!range.isSigned && range.min < 0)
            return where + "a negative minimum needs 'signed'";
        // A repeated address appends another Range; a value passes if any of them takes it.
        ranges[int(*address)].push_back(range);
    }
    m_ranges = std::move(ranges);
    return {};
}

std::string ParameterMap::command(const std::vector<std::string> &words)
{
    // words[0] is the verb itself; on its own it reports how many registers the map holds.
    if (words.size() == 1)
        return "OK params " + std::to_string(m_ranges.size());
    if (words.size() == 2 && words[1] == "off") {
        m_ranges.clear();
        return "OK params 0";
    }
    if (words.size() == 3 && words[1] == "load") {
        const std::string error = loadFile(words[2]);
        if (!error.empty())
            return "ERR " + error;
        return "OK params " + std::to_string(m_ranges.size());
    }
    return "ERR params load <file> | params off | params";
}

int ParameterMap::refusal(int unit, const uint8_t *pdu, size_t size) const
{
    if (m_ranges.empty() || size < 5)
        return 0;
    const int function = pdu[0];
    const int address = pdu[1] << 8 | pdu[2];
    std::vector<uint16_t> words;
    // Function 6 carries one value at pdu[3..4]. Function 16 has start, count and byte count, then
    // the values from pdu[6].
    if (function == 6) {
        words.push_back(uint16_t(pdu[3] << 8 | pdu[4]));
    } else if (function == 16 && size >= 6) {
        const int count = pdu[3] << 8 | pdu[4];
        // Only the register count is checked against the data present; the byte count at pdu[5] is
        // not read.
        if (size < 6 + size_t(2 * count))
            return 0; // malformed: libmodbus answers it
        for (int i = 0; i < count; ++i)
            words.push_back(uint16_t(pdu[6 + 2 * i] << 8 | pdu[7 + 2 * i]));
    } else {
        return 0;
    }
    // Bit 0 of the unit's status word marks a running motor.
    const bool running = (m_bank.get(unit, kStatusWord) & 0x0001) != 0;
    for (size_t i = 0; i < words.size(); ++i) {
        // Word i goes to address + i: a function 16 write of 3 words at 0x1000 checks 0x1000,
        // 0x1001 and 0x1002.
        const auto it = m_ranges.find(address + int(i));
        if (it == m_ranges.end())
            continue;
        const std::vector<Range> &ranges = it->second;
        const bool taken = std::any_of(ranges.begin(), ranges.end(), [&](const Range &r) {
            // While running, a range counts only if it is marked "run"; when stopped, any range
            // that takes the value is enough.
            return r.takes(words[i]) && (!running || r.runTime);
        });
        if (!taken)
            return kRefusal;
    }
    return 0;
}

} // namespace drivesim
