/*
 * Turns each call on the diagram view into one line of text and appends it to a log owned by the
 * caller. Nothing is drawn; the drawing methods differ only in the text they hand to Record.
 */
#include "tests/support/CallLogCoilImage.h"

#include <sstream>
#include <utility>

#include "diagram/GroupOffset.h"

namespace slivra {

// The log is held by reference, so it must outlive the view.
CallLogCoilImage::CallLogCoilImage(std::string name, std::vector<std::string>& log)
    : m_name(std::move(name)), m_log(log) {}

void CallLogCoilImage::ClearPicture() { Record("Clear"); }

void CallLogCoilImage::BeginCoilDiagram() { Record("Begin"); }

void CallLogCoilImage::DrawCoilTitle(int plan, int coil) {
    Record("Title " + std::to_string(plan) + " " + std::to_string(coil));
}

std::int32_t CallLogCoilImage::DrawStripGroup(const StripGroup& group) {
    // Worked out before the line is built, since the same value ends the logged line and goes back
    // to the caller.
    const std::int32_t next = NextGroupOffset(group.Offset, group.StripWidth, group.Count);
    std::ostringstream call;
    call << "Group W=" << group.CoilWidth << " o=" << group.Offset << " w=" << group.StripWidth
         << " '" << group.WidthText << "' n=" << group.Count << " '" << group.RowLabel
         << "' y=" << group.LegendTop << " -> " << next;
    Record(call.str());
    return next;
}

void CallLogCoilImage::Record(const std::string& call) { m_log.push_back(m_name + " " + call); }

}  // namespace slivra
