/*
 * Turns the simulator's command line into a SimOptions value and holds the usage text printed for
 * --help. parse walks argv once and sets each field as its option comes. It refuses a bad option
 * or value at once, through a message that ends by pointing to --help. The line format is checked
 * only after the loop, and a run that names no medium gets all three. Whenever parse returns
 * false, message and exitCode say what to print and how to end.
 */
#include "SimOptions.h"

#include <set>
#include <sstream>

namespace drivesim {

// The help test searches this text for option and command names, so renaming an entry here needs
// the same change in that test's word list.
std::string SimOptions::helpText()
{
    return R"(Usage: q740-drive-sim [options]

A Modbus drive simulator for trying and testing the Q740 Link program. It listens on
127.0.0.1 only (and on a pseudo-terminal), answers holding-register reads and writes for
the configured unit ids and stays silent for the others. Every request is logged.

Each unit runs a motor: while the run source 0x0002 is 2 the command word 0x2501 starts it
(bit 0), reverses it (bit 1) and resets a fault (bit 3, which the drive clears again); while
the frequency source 0x0005 is 3 the frequency command 0x2502 is its reference (at most the
maximum frequency 0x0102). The output frequency ramps on the simulator's clock, and the status
word 0x2520 and the monitor signals follow it.

Media (default: all three):
  --tcp                 Modbus TCP server on 127.0.0.1
  --rtu-tcp             RTU frames with CRC over TCP on 127.0.0.1, as an Ethernet gateway
  --rtu                 Modbus RTU on a pseudo-terminal; its device path is printed
  --tcp-port N          port of --tcp (default: chosen by the system)
  --rtu-tcp-port N      port of --rtu-tcp (default: chosen by the system)
  --control-port N      port of the line-based control socket (default: chosen by the system)

Drive:
  --units LIST          unit ids (slave addresses) that answer, e.g. 1,2,5 (default 1,2,3)
  --model CODE          model code every unit reports at 0x0D00 (default 1)
  --software NUMBER     software number every unit reports at 0x0D01 (default 125)
  --parameters factory|zero
                        parameter registers at the factory values of the built-in
                        tables for that model and software (default), or all 0
  --presets FILE        register presets: lines "[unit|*] address value", # comments

Line (RTU pacing and end-of-frame gap):
  --baud N              baud rate (default 19200)
  --format 8N1          data bits, parity N/E/O, stop bits (default 8N1)
  --pace                send RTU replies at the speed of that line
  --gap MS              silence that ends an RTU request (default 3.5 characters, >= 3 ms)

Logging and control:
  --log FILE            write the request log to FILE instead of standard error
  --quiet               no request log
  --no-stdin            do not read commands from standard input
  --cmd "COMMAND"       run a control command at start-up (repeatable)
  --help                this text

On start-up it prints one line per listener ("READY tcp 127.0.0.1:40123",
"READY rtutcp 127.0.0.1:40124", "READY rtu /dev/pts/7", "READY control 127.0.0.1:40125")
and then a line "READY".

Control commands (standard input or the control socket; one per line, answer "OK ..." or "ERR ..."):
  exception CODE FIRST[-LAST]|* [unit=U] [fc=F]   answer requests touching the range with CODE
  exception off
  silent next N [after=K] | silent unit U | silent off
                                                   no reply to the next N requests (after K more) / to unit U
  delay MS [next=N]                                delay every reply (or the next N) by MS
  late MS|reply [next=N] [after=K] | late off
                                                   hold the next N replies (after K more) MS ms, or until
                                                   the reply after each has gone (then right behind it),
                                                   while later replies pass
  badcrc N | badcrc off                            wrong CRC on the next N RTU replies
  badtid N | badtid off                            wrong transaction id on the next N TCP replies
  badcount N | badcount off                        byte count 2 too high in the next N read replies
  echo N | echo off                                send the next N requests back as they came
  replay N | replay off                            answer the next N requests with the reply sent before
  split GAP_MS [head=BYTES] [next=N] | split off   write replies in two parts GAP_MS apart
  drop                                             close every TCP connection now
  drop next N                                      close the connection instead of answering
  pace on|off  /  line BAUD FORMAT                 RTU reply pacing and its line format
  set UNIT|* ADDRESS VALUE [VALUE...]              write registers
  get UNIT ADDRESS [COUNT]                         read registers
  identity UNIT|* MODEL SOFTWARE                   the drive's model code and software number
  run UNIT|* on|off                                motor running (monitor signals follow) or stopped
  resets UNIT                                      the parameter-reset codes written so far
  fault UNIT|* CODE                                trip with fault CODE (1..45): the motor coasts to 0
  ramp HZ_PER_S                                    the output frequency's ramp rate (default 10)
  clock step MS                                    move the simulated clock (and the motion) on by MS
  clock real|manual  /  clock                      run the clock in real time or only by steps
  clear                                            every fault off (registers stay)
  status  /  help  /  quit

Numbers are decimal or 0x-hex.
)";
}

bool SimOptions::parse(int argc, char **argv, std::string &message, int &exitCode)
{
    // Every failure below returns through fail and so leaves exitCode at 2; only the --help branch
    // changes it to 0.
    exitCode = 2;
    // Adds the program-name prefix and the --help hint, then returns false, so each check can end
    // parse in one statement.
    const auto fail = [&](const std::string &text) {
        message = "q740-drive-sim: " + text + "\nTry --help.\n";
        return false;
    };
    // Accepts 0..65535, and 0 is allowed (the field default, letting the system choose). A value
    // parseNumber cannot read, or one such as 70000, leaves port untouched and fails.
    const auto portValue = [](const std::string &text, uint16_t &port) {
        const auto value = parseNumber(text);
        if (!value || *value < 0 || *value > 65535)
            return false;
        port = uint16_t(*value);
        return true;
    };
    // Kept as text and checked after the loop, so with several --format options only the last one
    // is checked and applied.
    std::string format = "8N1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value() moves i past the option's argument. It is called only in branches reached after
        // hasValue was checked, so it never reads beyond argv.
        const bool hasValue = i + 1 < argc;
        const auto value = [&]() { return std::string(argv[++i]); };
        // --help returns at once and ignores every argument after it.
        if (arg == "--help" || arg == "-h") {
            message = helpText();
            exitCode = 0;
            return false;
        }
        if (arg == "--tcp") {
            tcp = true;
        } else if (arg == "--rtu-tcp") {
            rtuTcp = true;
        } else if (arg == "--rtu") {
            rtu = true;
        } else if (arg == "--pace") {
            pace = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--no-stdin") {
            stdinCommands = false;
        } else if (!hasValue) {
            return fail("unknown option or missing value: " + arg);
        } else if (arg == "--tcp-port") {
            if (!portValue(value(), tcpPort))
                return fail("bad port");
        } else if (arg == "--rtu-tcp-port") {
            if (!portValue(value(), rtuTcpPort))
                return fail("bad port");
        } else if (arg == "--control-port") {
            if (!portValue(value(), controlPort))
                return fail("bad port");
        } else if (arg == "--units") {
            // A given list replaces the 1,2,3 default rather than adding to it; with two --units
            // options the last one wins.
            units.clear();
            std::istringstream list(value());
            std::set<int> seen;
            // Splits on commas and keeps the first-seen order while the set drops repeats, so
            // "5,1,5" gives {5,1}. One item outside 1..247 fails the whole option.
            for (std::string item; std::getline(list, item, ',');) {
                const auto unit = parseNumber(item);
                if (!unit || *unit < 1 || *unit > 247)
                    return fail("unit ids are 1 to 247: " + item);
                if (seen.insert(int(*unit)).second)
                    units.push_back(int(*unit));
            }
            // Reached with an empty argument, since "" yields no items from getline.
            if (units.empty())
                return fail("--units needs at least one unit id");
        } else if (arg == "--model" || arg == "--software") {
            // Both options share one range check; the conditional expression then picks which
            // field receives the number.
            const auto number = parseNumber(value());
            if (!number || *number < 0 || *number > 0xFFFF)
                return fail(arg + " takes 0 to 65535");
            (arg == "--model" ? model : software) = int(*number);
        } else if (arg == "--parameters") {
            const std::string mode = value();
            if (mode != "factory" && mode != "zero")
                return fail("--parameters takes factory or zero");
            // Only the two words are accepted, so the flag is set only from "factory" or "zero".
            factoryParameters = mode == "factory";
        } else if (arg == "--presets") {
            presetsFile = value();
        } else if (arg == "--log") {
            logFile = value();
        } else if (arg == "--baud") {
            const auto baud = parseNumber(value());
            // Only the baud part of the line is set here; its data bits, parity and stop bits come
            // from the format after the loop.
            if (!baud || *baud < 50 || *baud > 4000000)
                return fail("bad baud rate");
            line.baud = int(*baud);
        } else if (arg == "--format") {
            format = value();
        } else if (arg == "--gap") {
            // Range 1..10000 ms; leaving the option out keeps gapMs at -1.
            const auto gap = parseNumber(value());
            if (!gap || *gap < 1 || *gap > 10000)
                return fail("--gap takes 1 to 10000 ms");
            gapMs = int(*gap);
        } else if (arg == "--cmd") {
            // Repeatable: each --cmd is kept in the order given and is not checked by parse
            // itself.
            commands.push_back(value());
        } else {
            return fail("unknown option " + arg);
        }
    }
    // Applied once all options are read, so the message names the last --format given; "9N1" is
    // refused here.
    if (!line.setFormat(format))
        return fail("bad --format " + format + " (e.g. 8N1, 8E1, 7E2)");
    // Naming no medium means all three; naming any one leaves the other two off.
    if (!tcp && !rtuTcp && !rtu)
        tcp = rtuTcp = rtu = true;
    return true;
}

} // namespace drivesim
