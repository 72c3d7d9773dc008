#include "listrows.hpp"

#include <algorithm>

namespace karvelo::listview {
namespace {

// More digits than any number a list can hold: a longer run of bytes is no list.
constexpr std::size_t kLongestNumber = 20;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of the number that the byte at offset belongs to, as one of its digits or as the
// blank after it; 0 when the bytes there are not digits between blanks (or the text's start).
std::size_t numberLength(std::string_view text, std::size_t offset)
{
    const std::size_t lowest = offset > kLongestNumber ? offset - kLongestNumber : 0;
    std::size_t begin = offset;
    while (begin > lowest && text[begin - 1] != ' ') {
        --begin;
    }
    const std::size_t highest = std::min(text.size(), begin + kLongestNumber + 1);
    std::size_t end = offset;
    while (end < highest && text[end] != ' ') {
        ++end;
    }
    const bool bounded = (begin == 0 || text[begin - 1] == ' ') && end < text.size() && text[end] == ' ';
    if (!bounded || !std::all_of(text.begin() + begin, text.begin() + end, isDigit)) {
        return 0;
    }
    return end - begin;
}

// The first byte after start that belongs to no number of that digit count. Every byte before the
// boundary belongs to such a number and none after it does, so bisection finds it.
std::size_t groupEnd(std::string_view text, std::size_t start, std::size_t digits)
{
    std::size_t inside = start;       // numberLength(inside) == digits
    std::size_t after = text.size();  // the boundary is in (inside, after]
    while (after - inside > 1) {
        const std::size_t middle = inside + (after - inside) / 2;
        (numberLength(text, middle) == digits ? inside : after) = middle;
    }
    return after;
}

using Run = ListRows::Run;

// Fills the rows of the digit groups in order; (group_, index_) is the number that starts the
// next row.
class RunBuilder {
public:
    RunBuilder(const std::vector<DigitGroup>& groups, const DigitMetrics& metrics, std::size_t size)
        : groups_(groups), metrics_(metrics), size_(size)
    {
    }

    std::vector<Run> build()
    {
        while (group_ < groups_.size()) {
            const std::size_t left = groups_[group_].count - index_;
            if (left >= perRow(groups_[group_])) {
                addFullRows();
            } else {
                addMixedRow();
            }
        }
        return std::move(runs_);
    }

private:
    Width64 width(const DigitGroup& group) const { return group.digits * metrics_.digit; }
    // What one more number of the group adds to a row: the blank before it and its digits.
    Width64 pitch(const DigitGroup& group) const { return width(group) + metrics_.blank; }
    std::size_t perRow(const DigitGroup& group) const
    {
        return std::size_t((metrics_.lineWidth - width(group)) / pitch(group)) + 1;
    }

    std::size_t offset() const
    {
        if (group_ == groups_.size()) {
            return size_;
        }
        const DigitGroup& group = groups_[group_];
        return group.start + index_ * std::size_t(group.digits + 1);
    }

    std::int64_t nextRow() const { return runs_.empty() ? 0 : runs_.back().firstRow + runs_.back().rows; }

    // The rows that hold perRow numbers of the current group only.
    void addFullRows()
    {
        const DigitGroup& group = groups_[group_];
        const std::size_t numbers = perRow(group);
        const std::size_t rows = (group.count - index_) / numbers;
        runs_.push_back({nextRow(), std::int64_t(rows), offset(), numbers * std::size_t(group.digits + 1)});
        index_ += rows * numbers;
        if (index_ == group.count) {
            ++group_;
            index_ = 0;
        }
    }

    // One row holding the last numbers of the current group (fewer than a row's worth) and then
    // as many numbers of the following groups as fit.
    void addMixedRow()
    {
        const std::size_t start = offset();
        const DigitGroup& first = groups_[group_];
        Width64 used = Width64(first.count - index_ - 1) * pitch(first) + width(first);
        ++group_;
        index_ = 0;
        for (; group_ < groups_.size(); ++group_) {
            const DigitGroup& group = groups_[group_];
            const auto fit = std::size_t((metrics_.lineWidth - used) / pitch(group));
            if (fit < group.count) {
                index_ = fit;
                break;
            }
            used += Width64(group.count) * pitch(group);
        }
        runs_.push_back({nextRow(), 1, start, offset() - start});
    }

    const std::vector<DigitGroup>& groups_;
    const DigitMetrics& metrics_;
    std::size_t size_;
    std::size_t group_ = 0;
    std::size_t index_ = 0;
    std::vector<Run> runs_;
};

}  // namespace

std::optional<std::vector<DigitGroup>> digitGroups(std::string_view text)
{
    std::vector<DigitGroup> groups;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t digits = numberLength(text, start);
        const bool grows = groups.empty() || int(digits) > groups.back().digits;
        if (digits == 0 || !grows || (start > 0 && text[start - 1] != ' ')) {
            return std::nullopt;
        }
        const std::size_t end = groupEnd(text, start, digits);
        if ((end - start) % (digits + 1) != 0) {
            return std::nullopt;
        }
        groups.push_back({start, (end - start) / (digits + 1), int(digits)});
        start = end;
    }
    return groups;
}

std::unique_ptr<ListRows> ListRows::wrap(std::string_view text, const DigitMetrics& metrics)
{
    const auto groups = digitGroups(text);
    if (!groups || metrics.digit <= 0 || metrics.blank < 0) {
        return nullptr;
    }
    for (const DigitGroup& group : *groups) {
        if (group.digits * metrics.digit > metrics.lineWidth) {
            return nullptr;
        }
    }
    std::vector<Run> runs = RunBuilder(*groups, metrics, text.size()).build();
    if (runs.empty()) {
        runs.push_back({0, 1, 0, 0});
    }
    return std::unique_ptr<ListRows>(new ListRows(std::move(runs), text.size()));
}

std::int64_t ListRows::rowCount() const
{
    return runs_.back().firstRow + runs_.back().rows;
}

std::size_t ListRows::rowStart(std::int64_t row) const
{
    if (row >= rowCount()) {
        return size_;
    }
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                        [](std::int64_t r, const Run& run) { return r < run.firstRow; });
    const Run& run = *std::prev(after);
    return run.start + std::size_t(row - run.firstRow) * run.rowBytes;
}

std::int64_t ListRows::rowOf(std::size_t offset) const
{
    if (offset >= size_) {
        return rowCount() - 1;
    }
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), offset,
                                        [](std::size_t o, const Run& run) { return o < run.start; });
    const Run& run = *std::prev(after);
    const auto within = std::int64_t((offset - run.start) / run.rowBytes);
    return run.firstRow + std::min(within, run.rows - 1);
}

}  // namespace karvelo::listview
