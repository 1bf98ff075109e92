<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>fontlens</name>
    <message>
        <source>LocalizedMenu.kFile</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>LocalizedMenu.kLang</source>
        <translation>de</translation>
    </message>
</context>
</TS>
