#pragma once
// The text of an axis label or a value mark: the value through a picture
// pattern ("#E-0 " gives "1E3 " for 1000), broken into the lines drawn.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TLabelFormatter {
public:
    // The chart's pattern unless an axis is given another.
    static constexpr std::string_view DefaultPattern = "#,##0.###";

    explicit TLabelFormatter(std::string Pattern = std::string(DefaultPattern),
                             bool MultiLine = false)
        : FPattern(std::move(Pattern)), FMultiLine(MultiLine) {}

    // The value through the picture pattern.
    std::string Text(double Value) const;
    // The lines drawn: with MultiLine the text breaks at every blank (empty
    // pieces dropped); otherwise the text without leading and trailing blanks.
    std::vector<std::string> Lines(double Value) const;

private:
    std::string FPattern;
    bool FMultiLine;
};
