#include <QtTest>

class Test_regexutil : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_regexutil)
#include "tst_regexutil.moc"
