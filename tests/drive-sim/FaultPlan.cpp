/*
 * Turns control-channel fault commands into counters, rules and line settings, and answers the
 * per-request questions the event loop asks. decide() picks one action per request in a fixed
 * order: drop, silent unit, counted silence, echo, replay, then the first matching exception rule.
 * The take*() methods are asked separately, and each one uses up only its own counter when it
 * fires. command() dispatches on the verb, checks the arguments before it changes any state, and
 * returns an "OK ..." text or an "ERR" usage text. Only clear resets every fault, and it keeps the
 * line format.
 */
#include "FaultPlan.h"

#include <sstream>

namespace drivesim {

namespace {

// Accepts only values inside [min, max], both ends included; the int cast cannot overflow because
// every caller's max is at most 4000000.
std::optional<int> number(const std::string &text, long min, long max)
{
    const auto value = parseNumber(text);
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return int(*value);
}

// "next=3" -> ("next", "3"); a word without '=' has an empty key.
std::pair<std::string, std::string> option(const std::string &word)
{
    const auto eq = word.find('=');
    if (eq == std::string::npos)
        return {{}, word};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// "n" or "off" for the counted faults.
std::optional<int> countArgument(const std::vector<std::string> &words, size_t at)
{
    // Exactly one argument must follow the verb; "off" becomes 0, which switches the counted fault
    // off.
    if (words.size() != at + 1)
        return std::nullopt;
    if (words[at] == "off")
        return 0;
    return number(words[at], 0, 1000000);
}

} // namespace

std::string LineFormat::text() const
{
    // A baud of 9600, 8 data bits, parity 'E' and 1 stop bit give "9600 8E1".
    return std::to_string(baud) + " " + std::to_string(dataBits) + parity + std::to_string(stopBits);
}

bool LineFormat::setFormat(const std::string &format)
{
    // Takes three characters such as "8e1"; the parity letter is upper-cased, and the members
    // change only when all three fields are valid.
    if (format.size() != 3)
        return false;
    const int data = format[0] - '0';
    const char par = char(std::toupper(static_cast<unsigned char>(format[1])));
    const int stop = format[2] - '0';
    if ((data != 7 && data != 8) || (par != 'N' && par != 'E' && par != 'O') || (stop != 1 && stop != 2))
        return false;
    dataBits = data;
    parity = par;
    stopBits = stop;
    return true;
}

FaultPlan::Decision FaultPlan::decide(const RequestInfo &request, bool canDrop)
{
    // The drop counter is used up only when the caller allows a drop; otherwise it waits for the
    // next request where one is allowed.
    if (canDrop && m_dropNext > 0) {
        --m_dropNext;
        return {Action::Drop, 0};
    }
    // Silent units stay silent until "silent off", and they do not use up the counted silence
    // below.
    if (m_silentUnits.count(request.unit))
        return {Action::Silent, 0};
    if (m_silentNext > 0) {
        // With after=2 and next=1, two requests pass untouched and the third gets no reply.
        if (m_silentAfter > 0) {
            --m_silentAfter;
        } else {
            --m_silentNext;
            return {Action::Silent, 0};
        }
    }
    if (m_echoNext > 0) {
        --m_echoNext;
        return {Action::Echo, 0};
    }
    if (m_replayNext > 0) {
        --m_replayNext;
        return {Action::Replay, 0};
    }
    // Rules are tried in the order they were added, and the first match wins; -1 for unit or
    // function matches any.
    for (const ExceptionRule &rule : m_exceptions) {
        if (rule.unit != -1 && rule.unit != request.unit)
            continue;
        if (rule.function != -1 && rule.function != request.function)
            continue;
        if (rule.first == 0 && rule.last == 0xFFFF) // every address, even of functions without one
            return {Action::Exception, rule.code};
        // A request without an address (negative) can match only a rule that covers the whole
        // range.
        if (request.address < 0)
            continue;
        // A count of 0 is taken as 1; address 100 with count 10 spans 100..109 and so overlaps a
        // rule for 105..200.
        const int last = request.address + std::max(request.count, 1) - 1;
        if (request.address <= rule.last && last >= rule.first)
            return {Action::Exception, rule.code};
    }
    return {};
}

bool FaultPlan::takeBadCrc()
{
    if (m_badCrcNext <= 0)
        return false;
    --m_badCrcNext;
    return true;
}

bool FaultPlan::takeBadTransactionId()
{
    if (m_badTidNext <= 0)
        return false;
    --m_badTidNext;
    return true;
}

bool FaultPlan::takeBadByteCount()
{
    if (m_badCountNext <= 0)
        return false;
    --m_badCountNext;
    return true;
}

int FaultPlan::takeDelayMs()
{
    // A negative m_delayNext delays every reply; 0 means the counted delay is used up.
    if (m_delayMs <= 0 || m_delayNext == 0)
        return 0;
    // With next=2, the first call turns the counter to 1 and returns the delay; the second turns
    // it to 0, returns the delay and clears m_delayMs.
    if (m_delayNext > 0 && --m_delayNext == 0) {
        const int ms = m_delayMs;
        m_delayMs = 0;
        return ms;
    }
    return m_delayMs;
}

int FaultPlan::takeLateMs()
{
    if (m_lateNext <= 0)
        return 0;
    // The first 'after' requests pass on time before the counted late replies begin.
    if (m_lateAfter > 0) {
        --m_lateAfter;
        return 0;
    }
    --m_lateNext;
    // This may be kLateUntilNextReply rather than a time; the caller tells the two apart.
    return m_lateMs;
}

FaultPlan::Split FaultPlan::takeSplit()
{
    if (!m_split.on)
        return {};
    const Split split = m_split;
    // A remaining count of -1 leaves splitting on indefinitely; with next=n it switches itself off
    // after n replies.
    if (m_splitRemaining > 0 && --m_splitRemaining == 0)
        m_split.on = false;
    return split;
}

bool FaultPlan::handles(const std::string &verb)
{
    static const std::set<std::string> verbs = {"exception", "silent", "delay", "badcrc", "badtid", "badcount",
                                                "echo",      "replay", "split", "pace",   "line",   "clear",
                                                "late"};
    return verbs.count(verb) != 0;
}

std::string FaultPlan::command(const std::vector<std::string> &words)
{
    // words must not be empty; the verb is read without a check.
    const std::string &verb = words[0];
    if (verb == "exception")
        return exceptionCommand(words);
    if (verb == "split")
        return splitCommand(words);
    if (verb == "late")
        return lateCommand(words);
    if (verb == "silent") {
        if (words.size() == 2 && words[1] == "off") {
            m_silentNext = 0;
            m_silentAfter = 0;
            m_silentUnits.clear();
            return "OK silent off";
        }
        if ((words.size() == 3 || words.size() == 4) && words[1] == "next") {
            const char *usage = "ERR silent next <n> [after=<n>]";
            const auto n = number(words[2], 0, 1000000);
            if (!n)
                return usage;
            int after = 0;
            if (words.size() == 4) {
                const auto [key, value] = option(words[3]);
                const auto k = key == "after" ? number(value, 0, 1000000) : std::nullopt;
                if (!k)
                    return usage;
                after = *k;
            }
            m_silentNext = *n;
            m_silentAfter = after;
            return "OK silent next " + std::to_string(*n) + (after > 0 ? " after=" + std::to_string(after) : "");
        }
        if (words.size() == 3 && words[1] == "unit") {
            const auto unit = number(words[2], 0, 255);
            if (!unit)
                return "ERR silent unit <0..255>";
            m_silentUnits.insert(*unit);
            return "OK silent unit " + std::to_string(*unit);
        }
        return "ERR silent next <n> [after=<n>] | silent unit <u> | silent off";
    }
    if (verb == "delay") {
        const char *usage = "ERR delay <ms> [next=<n>]";
        // The ms argument is read only when the word count is 2 or 3, so words[1] always exists
        // here.
        const auto ms = words.size() == 2 || words.size() == 3 ? number(words[1], 0, 600000) : std::nullopt;
        if (!ms)
            return usage;
        // Without next=, -1 delays every reply until the delay is changed or cleared.
        int next = -1;
        if (words.size() == 3) {
            const auto [key, value] = option(words[2]);
            // next must be at least 1, so "next=0" is rejected rather than read as off.
            const auto n = number(value, 1, 1000000);
            if (key != "next" || !n)
                return usage;
            next = *n;
        }
        m_delayMs = *ms;
        m_delayNext = next;
        return "OK delay " + std::to_string(*ms) + (next > 0 ? " next=" + std::to_string(next) : std::string());
    }
    if (verb == "badcrc" || verb == "badtid" || verb == "badcount" || verb == "echo" || verb == "replay") {
        const auto n = countArgument(words, 1);
        if (!n)
            return "ERR " + verb + " <n> | " + verb + " off";
        // Binds to the one counter the verb names; any verb left over by the earlier tests is
        // "replay".
        int &counter = verb == "badcrc" ? m_badCrcNext
                       : verb == "badtid" ? m_badTidNext
                       : verb == "badcount" ? m_badCountNext
                       : verb == "echo" ? m_echoNext
                                        : m_replayNext;
        counter = *n;
        return "OK " + verb + " " + std::to_string(*n);
    }
    if (verb == "pace") {
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
            return "ERR pace on|off";
        m_pace = words[1] == "on";
        return "OK pace " + words[1];
    }
    if (verb == "line") {
        LineFormat line = m_line;
        // words[2] is read only after a baud has parsed, which needs exactly three words, so the
        // index stays in range.
        const auto baud = words.size() == 3 ? number(words[1], 50, 4000000) : std::nullopt;
        if (!baud || !line.setFormat(words[2]))
            return "ERR line <baud> <data bits><N|E|O><stop bits>, e.g. line 9600 8E1";
        line.baud = *baud;
        // The copy is written back only when both baud and format are valid, so a bad command
        // leaves the line as it was.
        m_line = line;
        return "OK line " + m_line.text();
    }
    if (verb == "clear") {
        const LineFormat line = m_line;
        *this = FaultPlan();
        m_line = line;
        return "OK clear";
    }
    return "ERR unknown command " + verb;
}

std::string FaultPlan::exceptionCommand(const std::vector<std::string> &words)
{
    const char *usage = "ERR exception <code 1..255> <first>[-<last>]|* [unit=<u>] [fc=<f>] | exception off";
    if (words.size() == 2 && words[1] == "off") {
        m_exceptions.clear();
        return "OK exception off";
    }
    if (words.size() < 3)
        return usage;
    ExceptionRule rule;
    const auto code = number(words[1], 1, 255);
    if (!code)
        return usage;
    rule.code = *code;
    // With "*", the rule keeps its default range, which decide() treats as matching every request.
    if (words[2] != "*") {
        const auto dash = words[2].find('-');
        const auto first = number(words[2].substr(0, dash), 0, 0xFFFF);
        // "10-20" gives 10..20, and "10" alone gives 10..10; a reversed range is rejected.
        const auto last = dash == std::string::npos ? first : number(words[2].substr(dash + 1), 0, 0xFFFF);
        if (!first || !last || *last < *first)
            return usage;
        rule.first = *first;
        rule.last = *last;
    }
    for (size_t i = 3; i < words.size(); ++i) {
        const auto [key, value] = option(words[i]);
        // An unknown key or an out-of-range value rejects the whole command, and no rule is added.
        const auto n = number(value, 0, 255);
        if (key == "unit" && n)
            rule.unit = *n;
        else if (key == "fc" && n)
            rule.function = *n;
        else
            return usage;
    }
    // Rules add up across commands; only "exception off" or clear removes them.
    m_exceptions.push_back(rule);
    return "OK exception " + std::to_string(rule.code);
}

std::string FaultPlan::lateCommand(const std::vector<std::string> &words)
{
    const char *usage = "ERR late <ms>|reply [next=<n>] [after=<n>] | late off";
    if (words.size() == 2 && words[1] == "off") {
        m_lateNext = 0;
        m_lateAfter = 0;
        return "OK late off";
    }
    // "reply" holds the reply until the connection's next one instead of for a time in ms.
    const auto ms = words.size() < 2 ? std::nullopt
                    : words[1] == "reply" ? std::optional<int>(kLateUntilNextReply)
                                          : number(words[1], 1, 600000);
    if (!ms)
        return usage;
    int next = 1;
    int after = 0;
    for (size_t i = 2; i < words.size(); ++i) {
        const auto [key, value] = option(words[i]);
        // after may be 0 but next must be at least 1, matching their defaults of 0 and 1.
        const auto n = number(value, key == "after" ? 0 : 1, 1000000);
        if (key == "next" && n)
            next = *n;
        else if (key == "after" && n)
            after = *n;
        else
            return usage;
    }
    m_lateMs = *ms;
    m_lateNext = next;
    m_lateAfter = after;
    const std::string held = *ms == kLateUntilNextReply ? std::string("reply") : std::to_string(*ms);
    return "OK late " + held + " next=" + std::to_string(next) + " after=" + std::to_string(after);
}

std::string FaultPlan::splitCommand(const std::vector<std::string> &words)
{
    const char *usage = "ERR split <gap ms> [head=<bytes>] [next=<n>] | split off";
    if (words.size() == 2 && words[1] == "off") {
        m_split = {};
        return "OK split off";
    }
    if (words.size() < 2)
        return usage;
    const auto gap = number(words[1], 0, 600000);
    if (!gap)
        return usage;
    // headBytes stays 0 unless head= is given.
    Split split{true, *gap, 0};
    int remaining = -1;
    for (size_t i = 2; i < words.size(); ++i) {
        const auto [key, value] = option(words[i]);
        const auto n = number(value, 1, 1000000);
        if (key == "head" && n)
            split.headBytes = *n;
        else if (key == "next" && n)
            remaining = *n;
        else
            return usage;
    }
    m_split = split;
    m_splitRemaining = remaining;
    return "OK split " + std::to_string(*gap);
}

std::string FaultPlan::summary() const
{
    std::ostringstream out;
    // delay-next appears only while counting, and late is shown as milliseconds times the replies
    // still to be held.
    out << "delay=" << m_delayMs << (m_delayNext > 0 ? " delay-next=" + std::to_string(m_delayNext) : "")
        << " late=" << (m_lateNext > 0 ? std::to_string(m_lateMs) + "x" + std::to_string(m_lateNext) : "off")
        << " silent-next=" << m_silentNext << " silent-units=";
    for (int unit : m_silentUnits)
        out << unit << ',';
    out << " drop-next=" << m_dropNext << " badcrc=" << m_badCrcNext << " badtid=" << m_badTidNext
        << " badcount=" << m_badCountNext << " echo=" << m_echoNext << " replay=" << m_replayNext
        << " split=" << (m_split.on ? std::to_string(m_split.gapMs) : "off")
        << " exceptions=" << m_exceptions.size() << " pace=" << (m_pace ? "on" : "off")
        << " line=" << m_line.text();
    return out.str();
}

} // namespace drivesim
