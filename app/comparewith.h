#pragma once

class WindowRes;

// "Compare With…": runs the report of a result window on another font, or another member
// of a collection, and shows the two side by side.
namespace CompareWith {

// Asks for the other font (and member), runs the report on it and opens the comparison.
// Does nothing when the user cancels; says why when the other font cannot be read.
void start(WindowRes *window);

} // namespace CompareWith
