// zandrel-wayland-show: a picture in a window of its own until the program is ended,
// to stand for a browser's page on a Wayland session's monitor (the Wayland monitor
// tick benchmark).
//
//   zandrel-wayland-show PICTURE.png
#include <QApplication>
#include <QLabel>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: zandrel-wayland-show PICTURE.png\n", stderr);
        return 2;
    }
    const QPixmap picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "zandrel-wayland-show: cannot read %s\n", argv[1]);
        return 1;
    }
    QLabel label;
    label.setPixmap(picture);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setStyleSheet("background: white");
    label.show();
    return app.exec();
}
