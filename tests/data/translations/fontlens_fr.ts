<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>fontlens</name>
    <message>
        <source>LocalizedMenu.kFile</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>LocalizedMenu.kEdit</source>
        <translation>Édition</translation>
    </message>
</context>
</TS>
