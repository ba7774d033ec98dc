#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace slivra {

// The path of the one table file that a drag carries: a single local file whose name ends in
// ".tbl" (any case); none for anything else (text, several files, other files, web addresses).
//   file:///home/u/510×305.tbl -> "/home/u/510×305.tbl"     file:///a.txt -> none
std::optional<std::string> DraggedTableFile(const QMimeData& data);

// Lets a table file be dropped anywhere on a window: a drag of one table file is taken over the
// window and over each of its controls that takes drops of its own (the edit boxes), and the
// drop hands the file's path to load (which must not hold up the drop: it only schedules the
// load). Every other drag goes on as before.
class TableFileDrop : public QObject {
    Q_OBJECT

  public:
    TableFileDrop(QWidget& window, std::function<void(const std::string&)> load);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const std::string&)> m_load;
};

}  // namespace slivra
