#include <QtTest>

class Test_cmap : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_cmap)
#include "tst_cmap.moc"
