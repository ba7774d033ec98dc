#pragma once

namespace slivra {

// Shows the wait cursor over the whole application for as long as it lives, and restores the
// previous cursor when it goes, also when an error ends the handler. A plan search with many
// strips of many-decimal widths can run for seconds inside the click.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace slivra
