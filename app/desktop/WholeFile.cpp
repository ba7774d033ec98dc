#include "app/desktop/WholeFile.h"

#include <QSaveFile>
#include <cerrno>

#include "tablefile/InOutErrorCode.h"

namespace slivra {

void WriteWholeFile(const std::string& path, const QByteArray& bytes) {
    QSaveFile file(QString::fromStdString(path));
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        ThrowInOutError(errno != 0 ? errno : EACCES, path);
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        ThrowInOutError(errno != 0 ? errno : EIO, path);
    }
}

}  // namespace slivra
