// A file manager's drag, as small as it goes: a window naming a file; a press on it drags the
// file's address to wherever the pointer is let go, and the answer of the window there is
// printed ("kopiert" or "abgelehnt"). It stays until it is ended, as a file manager does: the
// window that took the drop reads the file's address from it afterwards.
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <cstdio>

namespace {

class Ziehquelle : public QLabel {
public:
    explicit Ziehquelle(const QString& datei) : QLabel(datei), datei_(datei) {}

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* daten = new QMimeData;
        daten->setUrls({QUrl::fromLocalFile(datei_)});
        auto* ziehen = new QDrag(this);
        ziehen->setMimeData(daten);
        const bool kopiert = ziehen->exec(Qt::CopyAction) == Qt::CopyAction;
        std::puts(kopiert ? "kopiert" : "abgelehnt");
        std::fflush(stdout);
    }

private:
    QString datei_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    Ziehquelle quelle(QString::fromLocal8Bit(argv[1]));
    quelle.setWindowTitle(QStringLiteral("Ziehquelle"));
    quelle.setGeometry(1000, 850, 200, 100);
    quelle.show();
    return app.exec();
}
