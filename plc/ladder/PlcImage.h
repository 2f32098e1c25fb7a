#pragma once

#include "link/PlcRegisterServices.h"

#include <array>

// The drive PLC's register image: the ladder in 20 blocks of 10 registers (four rungs each) from
// 0xA000, and the settings of the function blocks from 0xA200. Block n of a kind is at index
// n - 1 of its buffer; every word is a register as the drive holds it.
struct PlcImage
{
    static constexpr int kLadderBlockCount = 20;
    static constexpr int kRungsPerBlock = 4;
    static constexpr int kBlockCount = 8;            // timers, counters, comparators, operation blocks
    static constexpr int kArithmeticBlockCount = 4;  // add/subtract, multiply/divide
    static constexpr int kTimerWords = 5;
    static constexpr int kCounterWords = 4;
    static constexpr int kComparatorWords = 3;
    static constexpr int kOperationWords = 6;
    static constexpr int kAddSubtractWords = 5;
    static constexpr int kMultDivWords = 5;

    // Bytes of a ladder block: contact bytes of grid columns 1, 3 and 5 and the coil bytes, one per
    // rung of the block, then the join bytes of connector columns 2, 4 and 6 (bit 4 + k: rung k of
    // the block joins the rung below), and a last byte that is always 0.
    static constexpr int kCoilByte = 12;
    static constexpr int kJoinByte = 16;

    // First registers of each part (before PlcRegisterOffset is added).
    static constexpr quint16 kLadderRegister = 0xA000;     // + 10 b
    static constexpr quint16 kTimerRegister = 0xA200;      // + 5 (n - 1)
    static constexpr quint16 kCounterRegister = 0xA228;    // + 4 (n - 1)
    static constexpr quint16 kComparatorRegister = 0xA248; // + 3 (n - 1)
    static constexpr quint16 kOperationRegister = 0xA260;  // + 6 (n - 1)
    static constexpr quint16 kAddSubtractRegister = 0xA290; // + 5 (n - 1)
    static constexpr quint16 kMultDivRegister = 0xA2A4;    // + 5 (n - 1)
    static constexpr quint16 kTimerSharedRegister = 0xA2B8;

    static constexpr quint16 LadderBlockRegister(int b) { return quint16(kLadderRegister + 10 * b); }
    static constexpr quint16 TimerRegister(int n) { return quint16(kTimerRegister + kTimerWords * (n - 1)); }
    static constexpr quint16 CounterRegister(int n) { return quint16(kCounterRegister + kCounterWords * (n - 1)); }
    static constexpr quint16 ComparatorRegister(int n)
    {
        return quint16(kComparatorRegister + kComparatorWords * (n - 1));
    }
    static constexpr quint16 OperationRegister(int n)
    {
        return quint16(kOperationRegister + kOperationWords * (n - 1));
    }
    static constexpr quint16 AddSubtractRegister(int n)
    {
        return quint16(kAddSubtractRegister + kAddSubtractWords * (n - 1));
    }
    static constexpr quint16 MultDivRegister(int n) { return quint16(kMultDivRegister + kMultDivWords * (n - 1)); }

    std::array<LadderData, kLadderBlockCount> LadderBlocks{};
    std::array<std::array<quint16, kTimerWords>, kBlockCount> TimerBlocks{};
    // Low byte: bit n - 1 is the OFF-source bit of timer n. High byte 0.
    quint16 TimerSharedWord = 0;
    std::array<std::array<quint16, kCounterWords>, kBlockCount> CounterBlocks{};
    std::array<std::array<quint16, kComparatorWords>, kBlockCount> ComparatorBlocks{};
    std::array<std::array<quint16, kOperationWords>, kBlockCount> OperationBlocks{};
    std::array<std::array<quint16, kAddSubtractWords>, kArithmeticBlockCount> AddSubtractBlocks{};
    std::array<std::array<quint16, kMultDivWords>, kArithmeticBlockCount> MultDivBlocks{};

    bool operator==(const PlcImage &other) const = default;
};

// Every byte and word of the image 0.
void ClearPlcImage(PlcImage &image);
