/*
 * Registers a Qt Test case whose only slot is empty and so always passes.
 */
#include <QtTest>

class Test_windowex : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_windowex)
#include "tst_windowex.moc"
