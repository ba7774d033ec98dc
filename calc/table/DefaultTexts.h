#pragma once

namespace slivra {

// The texts that stand in for missing inputs (see NeedsDefault) and the master coil the window
// starts with. The calculation, the typing preview and the table loader all write these.
inline constexpr char kDefaultWidthText[] = "10";        // a row's width
inline constexpr char kDefaultWeightText[] = "100";      // a row's weight
inline constexpr char kStartMasterWeightText[] = "510";  // Edit_Weight at start
inline constexpr char kStartMasterWidthText[] = "305";   // Edit_Width at start

}  // namespace slivra
