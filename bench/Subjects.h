#pragma once

#include <string>
#include <vector>

// Each subject prints what it measured and gives its figures. It raises when the work that it times goes wrong.
namespace Bench {

struct Figure {
    std::string Name;
    double Value = 0;
};

using Figures = std::vector<Figure>;

Figures MeasureCatalogue();
Figures MeasureFrames();
/// Only under callgrind, which counts each frame's instructions.
Figures MeasureFrameInstructions();
Figures MeasureMemory();
Figures MeasureParsing();
Figures MeasurePictures();
Figures MeasureRequests();

} // namespace Bench
