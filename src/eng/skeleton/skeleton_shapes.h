#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "eng/base/color.h"
#include "eng/skeleton/skeleton_data.h"

// Reading helpers shared by the ".skel" reader and the part builder.
namespace eng::skeleton_shapes {

// A colour field: `#rrggbb`, `#rrggbbaa`, a palette name or a bubble colour kind. Absent: `fallback`;
// present but unreadable: false with a message.
bool readColor(const nlohmann::json& j, const char* key, Color4B fallback, Color4B& out, std::string& error);

// Appends the triangles of one part (shape, placement on its bone, fill, outline, gloss) to `out`.
// `slotFill`: the fill comes from a slot, so the fill's vertices are marked to take its colour.
// False with a message when the shape or its measures are unusable.
bool buildShape(const nlohmann::json& part, bool slotFill, std::vector<SkeletonVertex>& out,
                std::string& error);

}  // namespace eng::skeleton_shapes
