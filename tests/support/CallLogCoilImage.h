#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/CoilImage.h"
#include "calc/GroupOffset.h"

namespace slivra {

// A diagram view that only records the calls made on it, one line per call, prefixed by the
// view's name, into a log that all views of a window share, so tests see the order across
// views. It returns the next group offset by the same rule the real diagram uses.
class CallLogCoilImage : public CoilImage {
  public:
    CallLogCoilImage(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}

    void ClearPicture() override { Record("Clear"); }
    void BeginCoilDiagram() override { Record("Begin"); }
    void DrawCoilTitle(int plan, int coil) override {
        Record("Title " + std::to_string(plan) + " " + std::to_string(coil));
    }
    std::int32_t DrawStripGroup(std::int32_t coilWidth, std::int32_t offset, Extended stripWidth,
                                const std::string& widthText, std::int32_t count,
                                const std::string& rowLabel, std::int32_t legendTop) override {
        const std::int32_t next = NextGroupOffset(offset, stripWidth, count);
        std::ostringstream call;
        call << "Group W=" << coilWidth << " o=" << offset << " w=" << stripWidth << " '"
             << widthText << "' n=" << count << " '" << rowLabel << "' y=" << legendTop << " -> "
             << next;
        Record(call.str());
        return next;
    }

  private:
    void Record(const std::string& call) { m_log.push_back(m_name + " " + call); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

}  // namespace slivra
