#pragma once

#include <string>
#include <vector>

#include "calc/table/CoilImage.h"

namespace slivra {

// A diagram view that only records the calls made on it, one line per call, prefixed by the
// view's name, into a log that all views of a window share, so tests see the order across
// views. It returns the next group offset by the same rule the real diagram uses.
//   DrawStripGroup({305, 0, 10, "10", 6, " A", 15}) on "Image_11" logs
//   "Image_11 Group W=305 o=0 w=10 '10' n=6 ' A' y=15 -> 60"
class CallLogCoilImage : public CoilImage {
  public:
    CallLogCoilImage(std::string name, std::vector<std::string>& log);

    void ClearPicture() override;
    void BeginCoilDiagram() override;
    void DrawCoilTitle(int plan, int coil) override;
    std::int32_t DrawStripGroup(const StripGroup& group) override;

  private:
    void Record(const std::string& call);

    std::string m_name;
    std::vector<std::string>& m_log;
};

}  // namespace slivra
