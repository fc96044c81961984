#pragma once

// The level index of the javelin throw, the one level whose UI switches check it.
inline constexpr int kJavelinLevel = 2;
