// Console on the graphics screen: 40 x 25 cells of 8 x 8 glyphs from the
// built-in character set, a text cursor, and the console's printing forms.
//
// Text is drawn into the screen memory in the text colour (15 until set) on
// colour 0. Printing past the last column wraps to the next row; a line end
// on row 25 scrolls the screen up by one text row. A character in column
// 40 leaves the cursor waiting at the row's end: the wrap (and its scroll)
// comes with the next character, and a line end there takes just one row.
// A "#" format given more values than fields starts again from its
// beginning; given fewer, it stops before the first field left without one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Clears the whole screen to colour 0; the next print starts at row 1, column 1.
void cls();
// Places the text cursor at row 1..25, column 1..40 (values are clamped).
void locate(int row, int col);
// Shows or hides the blinking text cursor (it is only ever drawn over the
// presented picture, never into the screen memory).
void cursor_visible(bool on);
// The current text row (1..25) and column (1..40).
int csrlin();
int pos();
// Prints text at the cursor; newline ends the line (and may scroll).
void print(std::string_view text, bool newline = true);
// The console's number form: a space (or "-"), the digits, one trailing
// space. Whole values print without a decimal point; others with up to 7
// significant digits, as single precision does.
std::string number_form(double value);
void print_number(double value, bool newline = true);
// Formats with "#" fields: each run of n "#" takes the next value,
// right-aligned in n places; a value too wide for its field is printed
// whole with "%" in front. Text outside the fields is copied as it stands.
std::string format_using(std::string_view format, std::initializer_list<double> values);
void print_using(std::string_view format, std::initializer_list<double> values,
                 bool newline = true);
// Sets the palette index of later prints (low 8 bits).
void color(int c);
int text_color();
// Reads one line typed at the cursor, echoed as it is typed; Backspace
// edits, Enter ends it (the line end is printed). Waits for the keys.
std::string input_line();
// An audible signal (a short tone; recorded in the trace).
void beep();

} // namespace platform
