#include <QtTest>

class Test_windowres : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_windowres)
#include "tst_windowres.moc"
