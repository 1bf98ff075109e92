/*
 * Registers a Qt Test case whose only slot is empty and so always passes.
 */
#include <QtTest>

class Test_texts : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(Test_texts)
#include "tst_texts.moc"
