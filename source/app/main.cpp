#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillary"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillary"));
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
