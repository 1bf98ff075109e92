#include <QtTest>

class Test_menus : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_menus)
#include "tst_menus.moc"
