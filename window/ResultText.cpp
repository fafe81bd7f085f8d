/*
 * Builds the clipboard text from the controls' strings as they stand, one caption, tab, value and
 * newline each, then adds the sheet counts.
 */
#include "ResultText.h"

std::string result_text(const TWindowControls& c, const TWindowState& s) {
    std::string text;
    const auto line = [&text](const std::string& caption, const std::string& value) {
        text += caption + "\t" + value + "\n";
    };
    line("Part Number", c.PartNumber);
    line("Cone", c.FullCone ? "Full Cone" : "Half Cone");
    line("Diameter A", c.DiameterA);
    line("Diameter B", c.DiameterB);
    line("Height", c.HeightF);
    line("Angle", c.Angle);
    line("Length", c.SideLength);
    line("Large Radius", c.LargeRadius);
    line("Small Radius", c.SmallRadius);
    line("Angle A", c.AngleA);
    line("Width X", c.WidthX);
    line("Height Y", c.HeightY);
    line("Inner Cord", c.Cord);
    // Counts only when the count line shows some: they belong to the shown sheet.
    const bool counted = c.Label17 != "---" && !c.Label17.empty();
    // A sheet of 1000 by 2000 gives two lines: "1000 X 2000" with count_as_given and "2000 X 1000"
    // with count_turned. A square sheet gives only the first line. A sheet side of zero or less
    // gives no sheet lines.
    if (counted && s.sheet_width > 0 && s.sheet_height > 0) {
        text += "Sheet\t" + c.SheetWidth + " X " + c.SheetHeight + "\t" +
                std::to_string(s.count_as_given) + " pcs.\n";
        if (s.sheet_width != s.sheet_height)
            text += "Sheet\t" + c.SheetHeight + " X " + c.SheetWidth + "\t" +
                    std::to_string(s.count_turned) + " pcs.\n";
    }
    return text;
}
