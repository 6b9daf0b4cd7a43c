#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace delenie {

// A natural number of at most 4096 bits, held on the stack, with just what
// the exact decimal conversion needs: multiplying by a power of two or ten,
// adding a digit, comparing and subtracting. The largest number that
// conversion makes is below 2^3800 (ten to the 1124th for a long text's
// smallest digit, times 2^55 in the division).
class TBigNatural {
public:
    explicit TBigNatural(std::uint64_t value = 0)
    {
        for (; value != 0; value >>= 32)
            limbs_[size_++] = static_cast<std::uint32_t>(value);
    }

    // *this = *this * factor + addend.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            assert(size_ < kLimbs);
            limbs_[size_++] = static_cast<std::uint32_t>(carry);
        }
    }

    void MultiplyByPowerOfTwo(int exponent)
    {
        for (; exponent >= 31; exponent -= 31)
            MultiplyAdd(std::uint32_t{1} << 31, 0);
        MultiplyAdd(std::uint32_t{1} << exponent, 0);
    }

    void MultiplyByPowerOfTen(int exponent)
    {
        for (; exponent >= 9; exponent -= 9)
            MultiplyAdd(1'000'000'000, 0);
        std::uint32_t rest = 1;
        for (; exponent > 0; --exponent)
            rest *= 10;
        MultiplyAdd(rest, 0);
    }

    // *this -= smaller, which must not be larger.
    void Subtract(const TBigNatural& smaller)
    {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t subtrahend = i < smaller.size_ ? smaller.limbs_[i] : 0;
            const std::uint64_t difference = std::uint64_t{limbs_[i]} - subtrahend - borrow;
            limbs_[i] = static_cast<std::uint32_t>(difference);
            borrow = difference >> 63; // it wrapped below zero
        }
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    int BitLength() const
    {
        return size_ == 0 ? 0 : (size_ - 1) * 32 + static_cast<int>(std::bit_width(limbs_[size_ - 1]));
    }

    // Negative, zero or positive as a is less than, equal to or greater than b.
    friend int Compare(const TBigNatural& a, const TBigNatural& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    static constexpr int kLimbs = 128;

    std::array<std::uint32_t, kLimbs> limbs_{}; // least significant first
    int size_ = 0;                              // the top limb in use is not zero
};

} // namespace delenie
