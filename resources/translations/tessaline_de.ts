<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The window shows the language chosen from its next start.</source>
        <translation>Das Fenster erscheint ab dem nächsten Start in der gewählten Sprache.</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Wie das System</translation>
    </message>
</context>
<context>
    <name>Operator</name>
    <message>
        <source>%1 Pilot1</source>
        <translation>%1 Pilot1</translation>
    </message>
    <message>
        <source>%1 Pilot2</source>
        <translation>%1 Pilot2</translation>
    </message>
    <message>
        <source>%1: %2 is out of range</source>
        <translation>%1: %2 liegt außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>the field is empty</source>
        <translation>das Feld ist leer</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Unteres Band</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Oberes Band</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>%1 bis %2 MHz</translation>
    </message>
    <message>
        <source>Error %1 freq.: %2. Type MHz from %3, with &quot;.&quot; or &quot;,&quot; before at most three decimals.</source>
        <translation>Fehler %1 Frequenz: %2. MHz von %3 eingeben, mit „.“ oder „,“ vor höchstens drei Nachkommastellen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency</source>
        <translation>„%1“ ist keine Frequenz</translation>
    </message>
    <message>
        <source>%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead.</source>
        <translation>%1: %2 MHz liegt außerhalb von %3; die nähere Grenze, %4 MHz, wird stattdessen angeboten.</translation>
    </message>
    <message>
        <source>Type dBmV from 10.0 to 30.0 in steps of %1, with &quot;.&quot; or &quot;,&quot; before the decimals.</source>
        <translation>dBmV von 10.0 bis 30.0 in Schritten von %1 eingeben, mit „.“ oder „,“ vor den Nachkommastellen.</translation>
    </message>
    <message>
        <source>%1 Level</source>
        <translation>%1 Pegel</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1: %2. %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a level</source>
        <translation>„%1“ ist kein Pegel</translation>
    </message>
    <message>
        <source>%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, is offered instead.</source>
        <translation>%1: %2 dBmV liegt außerhalb von 10.0 bis 30.0 dBmV; die nähere Grenze, %3 dBmV, wird stattdessen angeboten.</translation>
    </message>
    <message>
        <source>%1: %2 dBmV is not a level this generator can hold: it sets levels in steps of %3 dBmV.</source>
        <translation>%1: %2 dBmV ist kein Pegel, den dieser Generator einstellen kann: er stellt Pegel in Schritten von %3 dBmV ein.</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>TV-Norm</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>keine Auswahl</translation>
    </message>
    <message>
        <source>%1 Channel/Freq</source>
        <translation>%1 Kanal/Frequenz</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>%1 Code</source>
        <translation>%1 Code</translation>
    </message>
    <message>
        <source>%1 dBmV</source>
        <translation>%1 dBmV</translation>
    </message>
    <message>
        <source>Load frequency list</source>
        <translation>Frequenzliste laden</translation>
    </message>
    <message>
        <source>Data receive complete</source>
        <translation>Daten empfangen</translation>
    </message>
    <message>
        <source>Data send complete</source>
        <translation>Daten gesendet</translation>
    </message>
    <message>
        <source>Receive device echo complete</source>
        <translation>Geräte-Echo empfangen</translation>
    </message>
    <message>
        <source>Error get device echo</source>
        <translation>Fehler beim Geräte-Echo</translation>
    </message>
    <message>
        <source>Error get device echo.</source>
        <translation>Fehler beim Geräte-Echo.</translation>
    </message>
    <message>
        <source>Time out operation.</source>
        <translation>Zeitüberschreitung der Operation.</translation>
    </message>
    <message>
        <source>Operation abandoned.</source>
        <translation>Operation abgebrochen.</translation>
    </message>
    <message>
        <source>Error operation.</source>
        <translation>Fehler bei der Operation.</translation>
    </message>
    <message>
        <source>Error set frequency!</source>
        <translation>Fehler beim Setzen der Frequenz!</translation>
    </message>
    <message>
        <source>- Customized -</source>
        <translation>- Manuell -</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but this user may not open it. %2</source>
        <translation>%1: ein Generator ist sichtbar, aber dieser Benutzer darf ihn nicht öffnen. %2</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but it cannot be opened. %2</source>
        <translation>%1: ein Generator ist sichtbar, lässt sich aber nicht öffnen. %2</translation>
    </message>
    <message>
        <source>%1: the generator %2 answers.</source>
        <translation>%1: der Generator %2 antwortet.</translation>
    </message>
    <message>
        <source>%1: a device with the generator&apos;s IDs opens but does not answer as a generator (%2). It may be another board with these generic IDs, or the generator needs plugging in again.</source>
        <translation>%1: ein Gerät mit den IDs des Generators lässt sich öffnen, antwortet aber nicht als Generator (%2). Es kann eine andere Platine mit diesen allgemeinen IDs sein, oder der Generator muss neu eingesteckt werden.</translation>
    </message>
    <message>
        <source>No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.</source>
        <translation>Kein Gerät 04d8:003f sichtbar: der Generator ist nicht eingesteckt, oder Kabel oder Hub verbinden ihn nicht.</translation>
    </message>
    <message>
        <source>%1: the device with the generator&apos;s IDs cannot be opened.</source>
        <translation>%1: das Gerät mit den IDs des Generators lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>%1: the device has the generator&apos;s IDs but did not answer as a generator.</source>
        <translation>%1: das Gerät hat die IDs des Generators, hat aber nicht als Generator geantwortet.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>Wert %1</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>%1 On/Off</source>
        <translation>%1 Ein/Aus</translation>
    </message>
    <message>
        <source>Written and confirmed</source>
        <translation>Geschrieben und bestätigt</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Kein Generator angeschlossen.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; the change was not confirmed.</source>
        <translation>Der Generator antwortete mit Befehl %1 statt mit seinen Einstellungen; die Änderung wurde nicht bestätigt.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; nothing was sent.</source>
        <translation>Der Generator antwortete mit Befehl %1 statt mit seinen Einstellungen; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; the change was not confirmed.</source>
        <translation>Das Gerät antwortete mit der Anfrage selbst statt mit seinen Einstellungen: es ist kein Generator; die Änderung wurde nicht bestätigt.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; nothing was sent.</source>
        <translation>Das Gerät antwortete mit der Anfrage selbst statt mit seinen Einstellungen: es ist kein Generator; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The generator&apos;s settings were changed elsewhere since they were read. What it holds now is shown; nothing was sent.</source>
        <translation>Die Einstellungen des Generators wurden seit dem Lesen anderswo geändert. Sein jetziger Stand wird angezeigt; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The last change was not confirmed. What the generator holds is shown now; nothing was sent.</source>
        <translation>Die letzte Änderung wurde nicht bestätigt. Der Stand des Generators wird jetzt angezeigt; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>The generator holds %1 %2; %3 was sent.</source>
        <translation>Im Generator steht %1 %2; gesendet wurde %3.</translation>
    </message>
    <message>
        <source>The last change was not confirmed</source>
        <translation>Die letzte Änderung wurde nicht bestätigt</translation>
    </message>
    <message>
        <source>%1: the device did not answer as a generator.</source>
        <translation>%1: das Gerät hat nicht als Generator geantwortet.</translation>
    </message>
    <message>
        <source>%1 The arrows step only from a level that can be sent; nothing was sent.</source>
        <translation>%1 Die Pfeile stufen nur von einem sendbaren Pegel aus; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>%1: the generator&apos;s code byte %2 is none of the codes 1 to 4; choose a code for the new channel. Nothing was sent.</source>
        <translation>%1: Das Code-Byte %2 des Generators ist keiner der Codes 1 bis 4; wählen Sie einen Code für den neuen Kanal. Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Generator %1 at %2 is now in use instead of %3.</source>
        <translation>Generator %1 an %2 wird jetzt statt %3 verwendet.</translation>
    </message>
    <message>
        <source>Writing to the generator failed: %1</source>
        <translation>Schreiben in den Generator fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The generator is settling after an answer that did not come in time; nothing was sent. Try again in a moment.</source>
        <translation>Der Generator kommt nach einer Antwort, die nicht rechtzeitig kam, erst zur Ruhe; nichts wurde gesendet. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>last record failed, done again</source>
        <translation>letzter Eintrag fehlgeschlagen, erneut bearbeitet</translation>
    </message>
    <message>
        <source>other profile, done again</source>
        <translation>anderes Profil, erneut bearbeitet</translation>
    </message>
    <message>
        <source>confirmed already, done again</source>
        <translation>bereits bestätigt, erneut bearbeitet</translation>
    </message>
    <message>
        <source>confirmed already</source>
        <translation>bereits bestätigt</translation>
    </message>
    <message>
        <source>Another program is working with the generator; nothing was sent. Try again in a moment.</source>
        <translation>Ein anderes Programm arbeitet mit dem Generator; nichts wurde gesendet. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The generator cannot be reserved for this program: %1 Nothing was sent.</source>
        <translation>Der Generator kann nicht für dieses Programm reserviert werden: %1 Nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: Der Generator hat %2, das Profil %3.</translation>
    </message>
    <message>
        <source>not in plan</source>
        <translation>nicht im Plan</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tessaline cannot start. %1</source>
        <translation>Tessaline kann nicht starten. %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>tessaline::BandChart</name>
    <message>
        <source>Band chart: %1</source>
        <translation>Banddiagramm: %1</translation>
    </message>
    <message>
        <source>customized frequencies</source>
        <translation>manuelle Frequenzen</translation>
    </message>
    <message>
        <source>no channel</source>
        <translation>kein Kanal</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>channel %1, code %2 (%3)</source>
        <translation>Kanal %1, Code %2 (%3)</translation>
    </message>
    <message>
        <source>no level</source>
        <translation>kein Pegel</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Pilot1 %1, Pilot2 %2</source>
        <translation>Pilot1 %1, Pilot2 %2</translation>
    </message>
    <message>
        <source>held by the generator</source>
        <translation>im Generator gespeichert</translation>
    </message>
    <message>
        <source>shown in the window, not confirmed by the generator</source>
        <translation>im Fenster angezeigt, vom Generator nicht bestätigt</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Banddiagramm</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz</source>
        <translation>%1 %2 - %3 MHz</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz, off</source>
        <translation>%1 %2 - %3 MHz, aus</translation>
    </message>
    <message>
        <source>Solid: held by the generator.  Dashed: shown, not yet confirmed.  Grey: band off.  Keys L, H, B: zoom.</source>
        <translation>Durchgezogen: im Generator.  Gestrichelt: angezeigt, nicht bestätigt.  Grau: Band aus.  Tasten L, H, B: Zoom.</translation>
    </message>
    <message>
        <source>Zoom: %1 (key %2)</source>
        <translation>Zoom: %1 (Taste %2)</translation>
    </message>
    <message>
        <source>Both bands</source>
        <translation>Beide Bänder</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Unteres Band</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Oberes Band</translation>
    </message>
    <message>
        <source>%1 on, %2: %3, %4, %5</source>
        <translation>%1 ein, %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 off, %2: %3, %4, %5</source>
        <translation>%1 aus, %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, on
%7</source>
        <translation>%1 Pilot%2: %3 MHz
%4
%5
Pegel %6, ein
%7</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, off
%7</source>
        <translation>%1 Pilot%2: %3 MHz
%4
%5
Pegel %6, aus
%7</translation>
    </message>
</context>
<context>
    <name>tessaline::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Settings (*.json)</source>
        <translation>Einstellungen (*.json)</translation>
    </message>
    <message>
        <source>Records (*.csv *.jsonl *.xlsx)</source>
        <translation>Protokolle (*.csv *.jsonl *.xlsx)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Gespeichert in %1.</translation>
    </message>
</context>
<context>
    <name>tessaline::HelpWindow</name>
    <message>
        <source>The menu</source>
        <translation>Das Menü</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>Die Statusleiste</translation>
    </message>
    <message>
        <source>The lamp turns amber when the generator in use stops answering. The window reads the generator every 2 seconds, so a change made elsewhere shows within 2 seconds.</source>
        <translation>Die Lampe wird gelb, wenn der verwendete Generator nicht mehr antwortet. Das Fenster liest den Generator alle 2 Sekunden, so dass eine anderswo gemachte Änderung innerhalb von 2 Sekunden erscheint.</translation>
    </message>
    <message>
        <source>Beside the lamp stand the generator in use, by its serial and hardware, and then what the last action came to.</source>
        <translation>Neben der Lampe stehen der verwendete Generator mit Seriennummer und Hardware und danach das Ergebnis der letzten Aktion.</translation>
    </message>
    <message>
        <source>Where files go</source>
        <translation>Wo Dateien liegen</translation>
    </message>
    <message>
        <source>Settings files, records and settings sheets go where you save them. The window keeps its place and language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli simulator show lists them.</source>
        <translation>Einstellungsdateien, Protokolle und Einstellungsblätter liegen dort, wo Sie sie speichern. Das Fenster merkt sich Position und Sprache in %1. Die simulierten Generatoren von --simulate liegen in Ihrem Laufzeitordner; tessaline-cli simulator show listet sie auf.</translation>
    </message>
    <message>
        <source>Tessaline help</source>
        <translation>Tessaline-Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why no generator is found, the generator in use, the language and this help.</source>
        <translation>Ein Rechtsklick ins Fenster (oder Umschalt+F10) öffnet sein Menü: Einstellungen neu lesen, in eine Datei speichern oder aus einer Datei anwenden, das letzte Schreiben rückgängig machen, ein Einstellungsblatt (PDF), das Banddiagramm, die Fertigungslinie, warum kein Generator gefunden wird, der verwendete Generator, die Sprache und diese Hilfe.</translation>
    </message>
    <message>
        <source>Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production line, F1 opens this help.</source>
        <translation>Tab wechselt zwischen den Elementen; Enter sendet einen eingegebenen Pegel oder Piloten; die Pfeiltasten ändern eine Liste oder den Pegel in Schritten. F5 liest die Einstellungen neu, Strg+S speichert sie in eine Datei, Strg+O wendet eine Datei an, Strg+Z macht das letzte Schreiben rückgängig (in einem Eingabefeld die Eingabe dort), Strg+B öffnet das Banddiagramm, Esc hält die Fertigungslinie an, F1 öffnet diese Hilfe.</translation>
    </message>
    <message>
        <source>The lamp is lime while a generator is in use and red while none is. While none is in use, a click on the status bar tells why no generator is found.</source>
        <translation>Die Lampe ist hellgrün, solange ein Generator verwendet wird, und rot, solange keiner da ist. Solange keiner verwendet wird, sagt ein Klick auf die Statusleiste, warum kein Generator gefunden wird.</translation>
    </message>
</context>
<context>
    <name>tessaline::OutcomeNotice</name>
    <message>
        <source>Changed elsewhere</source>
        <translation>Anderswo geändert</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Nicht bestätigt</translation>
    </message>
    <message>
        <source>No generator</source>
        <translation>Kein Generator</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>tessaline::ProductionLineMode</name>
    <message>
        <source>Production line: record file</source>
        <translation>Fertigungslinie: Protokolldatei</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The production line was not started: %1</source>
        <translation>Die Fertigungslinie wurde nicht gestartet: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 bestätigt</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 confirmed</source>
        <translation>%1 fertig, %2 bestätigt</translation>
    </message>
    <message>
        <source>%1; plug in a generator</source>
        <translation>%1; Generator einstecken</translation>
    </message>
    <message>
        <source>%1; last %2</source>
        <translation>%1; zuletzt %2</translation>
    </message>
    <message>
        <source>Production line</source>
        <translation>Fertigungslinie</translation>
    </message>
    <message>
        <source>Generators done</source>
        <translation>Erledigte Generatoren</translation>
    </message>
    <message>
        <source>Profile: %1
Record: %2</source>
        <translation>Profil: %1
Protokoll: %2</translation>
    </message>
    <message>
        <source>started</source>
        <translation>gestartet</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1 übersprungen: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The production line stopped: the record is incomplete: %1 is not in it. %2</source>
        <translation>Die Fertigungslinie wurde angehalten: Das Protokoll ist unvollständig: %1 fehlt darin. %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Production line: profile, or plan (.csv)</source>
        <translation>Fertigungslinie: Profil oder Plan (.csv)</translation>
    </message>
    <message>
        <source>Write the profile to each generator? No: each generator is only compared with its profile, and nothing is written.</source>
        <translation>Das Profil in jeden Generator schreiben? Nein: Jeder Generator wird nur mit seinem Profil verglichen, und nichts wird geschrieben.</translation>
    </message>
    <message>
        <source>Generators are plugged in already: %1. Include them in the line?</source>
        <translation>Bereits angeschlossene Generatoren: %1. In die Linie aufnehmen?</translation>
    </message>
    <message>
        <source>%1 left alone: plugged in before the start</source>
        <translation>%1 unberührt: vor dem Start angeschlossen</translation>
    </message>
    <message>
        <source>%1 not in plan</source>
        <translation>%1 nicht im Plan</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 stimmt überein</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 weicht ab</translation>
    </message>
    <message>
        <source>%1 differs: %2</source>
        <translation>%1 weicht ab: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 match</source>
        <translation>%1 fertig, %2 stimmen überein</translation>
    </message>
    <message>
        <source>Plan: %1
Record: %2</source>
        <translation>Plan: %1
Protokoll: %2</translation>
    </message>
    <message>
        <source>Rows in the plan: %1, a profile per serial</source>
        <translation>Zeilen im Plan: %1, ein Profil je Seriennummer</translation>
    </message>
    <message>
        <source>Verify only: nothing is written.</source>
        <translation>Nur prüfen: Es wird nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileCompare</name>
    <message>
        <source>Compare with profile</source>
        <translation>Mit Profil vergleichen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The generator was not compared with %1: %2</source>
        <translation>Der Generator wurde nicht mit %1 verglichen: %2</translation>
    </message>
    <message>
        <source>The generator holds the profile %1.</source>
        <translation>Der Generator hat das Profil %1.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1; nothing was sent:
%2</source>
        <translation>Der Generator weicht vom Profil %1 ab; es wurde nichts gesendet:
%2</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileFiles</name>
    <message>
        <source>The settings cannot be saved as a profile: %1</source>
        <translation>Die Einstellungen lassen sich nicht als Profil speichern: %1</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>Einstellungen in Datei speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Apply settings from file</source>
        <translation>Einstellungen aus Datei anwenden</translation>
    </message>
    <message>
        <source>The settings in %1 were not applied: %2</source>
        <translation>Die Einstellungen in %1 wurden nicht angewendet: %2</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Profil öffnen</translation>
    </message>
    <message>
        <source>The generator holds the settings in %1 already; nothing was sent.</source>
        <translation>Der Generator enthält die Einstellungen aus %1 bereits; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: Der Generator enthält %2; das Profil hat %3.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1:
%2

Write the profile to it?</source>
        <translation>Der Generator weicht vom Profil %1 ab:
%2

Das Profil auf ihn schreiben?</translation>
    </message>
</context>
<context>
    <name>tessaline::RecentProfiles</name>
    <message>
        <source>No recent profiles</source>
        <translation>Keine zuletzt verwendeten Profile</translation>
    </message>
</context>
<context>
    <name>tessaline::SettingsSheet</name>
    <message>
        <source>Low band</source>
        <translation>Unteres Band</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Oberes Band</translation>
    </message>
    <message>
        <source>On/off</source>
        <translation>Ein/aus</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Level (dBmV)</source>
        <translation>Pegel (dBmV)</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>TV-Norm</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Echo</translation>
    </message>
    <message>
        <source>Pilot1 (MHz)</source>
        <translation>Pilot1 (MHz)</translation>
    </message>
    <message>
        <source>Pilot2 (MHz)</source>
        <translation>Pilot2 (MHz)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>confirmed: the generator&apos;s echo carried every field written</source>
        <translation>bestätigt: das Echo des Generators enthielt jedes geschriebene Feld</translation>
    </message>
    <message>
        <source>not confirmed: read from the generator; no write of these settings was confirmed by its echo</source>
        <translation>nicht bestätigt: aus dem Generator gelesen; kein Schreiben dieser Einstellungen wurde durch sein Echo bestätigt</translation>
    </message>
    <message>
        <source>Tessaline settings sheet</source>
        <translation>Tessaline-Einstellungsblatt</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1 could not be completed</source>
        <translation>%1 konnte nicht fertiggestellt werden</translation>
    </message>
    <message>
        <source>Save settings sheet</source>
        <translation>Einstellungsblatt speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No settings sheet was saved: %1</source>
        <translation>Es wurde kein Einstellungsblatt gespeichert: %1</translation>
    </message>
    <message>
        <source>Settings sheet: the job</source>
        <translation>Einstellungsblatt: der Auftrag</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Node</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Techniker</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Unterschrift</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>tessaline::StatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
</context>
<context>
    <name>tessaline::T_frmMain</name>
    <message>
        <source>To try the window without a generator, start it on the simulated bench: tessaline --simulate</source>
        <translation>Um das Fenster ohne Generator auszuprobieren, starten Sie es mit dem simulierten Messplatz: tessaline --simulate</translation>
    </message>
    <message>
        <source>Tessaline (simulated)</source>
        <translation>Tessaline (simuliert)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>TV standard:</source>
        <translation>TV-Norm:</translation>
    </message>
    <message>
        <source> Low band &lt; 300MHz </source>
        <translation> Unteres Band &lt; 300MHz </translation>
    </message>
    <message>
        <source> High band &gt; 300MHz </source>
        <translation> Oberes Band &gt; 300MHz </translation>
    </message>
    <message>
        <source>Channel/Freq:</source>
        <translation>Kanal/Freq.:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Pilot1, MHz:</source>
        <translation>Pilot1, MHz:</translation>
    </message>
    <message>
        <source>Pilot2, MHz:</source>
        <translation>Pilot2, MHz:</translation>
    </message>
    <message>
        <source>Level, dBmV:</source>
        <translation>Pegel, dBmV:</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>TV-Norm</translation>
    </message>
    <message>
        <source>Changing the standard switches both bands off</source>
        <translation>Ein Wechsel der Norm schaltet beide Bänder aus</translation>
    </message>
    <message>
        <source>code %1: %2</source>
        <translation>Code %1: %2</translation>
    </message>
    <message>
        <source>%1 on/off</source>
        <translation>%1 ein/aus</translation>
    </message>
    <message>
        <source>%1 channel</source>
        <translation>%1 Kanal</translation>
    </message>
    <message>
        <source>%1 code</source>
        <translation>%1 Code</translation>
    </message>
    <message>
        <source>Offsets of the two pilots from the channel: %1</source>
        <translation>Versatz der beiden Piloten zum Kanal: %1</translation>
    </message>
    <message>
        <source>%1 pilot 1, MHz</source>
        <translation>%1 Pilot 1, MHz</translation>
    </message>
    <message>
        <source>%1 pilot 2, MHz</source>
        <translation>%1 Pilot 2, MHz</translation>
    </message>
    <message>
        <source>%1 level, dBmV</source>
        <translation>%1 Pegel, dBmV</translation>
    </message>
    <message>
        <source>%1 level up</source>
        <translation>%1 Pegel erhöhen</translation>
    </message>
    <message>
        <source>%1 level down</source>
        <translation>%1 Pegel senken</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>Lamp: generator connected</source>
        <translation>Lampe: Generator angeschlossen</translation>
    </message>
    <message>
        <source>Lamp: the generator has not answered since %1</source>
        <translation>Lampe: der Generator antwortet seit %1 nicht</translation>
    </message>
    <message>
        <source>Lamp: no generator connected</source>
        <translation>Lampe: kein Generator angeschlossen</translation>
    </message>
    <message>
        <source>Read settings again</source>
        <translation>Einstellungen neu lesen</translation>
    </message>
    <message>
        <source>Save settings to file...</source>
        <translation>Einstellungen in Datei speichern...</translation>
    </message>
    <message>
        <source>Apply settings from file...</source>
        <translation>Einstellungen aus Datei anwenden...</translation>
    </message>
    <message>
        <source>Save settings sheet...</source>
        <translation>Einstellungsblatt speichern...</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Banddiagramm</translation>
    </message>
    <message>
        <source>Production line...</source>
        <translation>Fertigungslinie...</translation>
    </message>
    <message>
        <source>Why is no generator found?</source>
        <translation>Warum wird kein Generator gefunden?</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message>
        <source>About Tessaline</source>
        <translation>Über Tessaline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>App.ver.: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Outside 10.0 to 30.0 dBmV: the level the generator holds</source>
        <translation>Außerhalb 10.0 bis 30.0 dBmV: der im Generator gespeicherte Pegel</translation>
    </message>
    <message>
        <source>%1 Press Enter to send it.</source>
        <translation>%1 Mit Enter senden.</translation>
    </message>
    <message>
        <source>%1; what the generator holds is shown</source>
        <translation>%1; der Stand des Generators wird angezeigt</translation>
    </message>
    <message>
        <source>%1; waiting for the generator&apos;s settings</source>
        <translation>%1; warte auf die Einstellungen des Generators</translation>
    </message>
    <message>
        <source>The last change was not confirmed; what the generator holds is shown</source>
        <translation>Die letzte Änderung wurde nicht bestätigt; der Stand des Generators wird angezeigt</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Kein Generator angeschlossen.</translation>
    </message>
    <message>
        <source>The window works on your simulated bench, not on USB devices.</source>
        <translation>Das Fenster arbeitet mit Ihrem simulierten Messplatz, nicht mit USB-Geräten.</translation>
    </message>
    <message>
        <source>No generator is plugged in there: tessaline-cli simulator show shows the bench, tessaline-cli simulator plug plugs a generator in.</source>
        <translation>Dort ist kein Generator eingesteckt: tessaline-cli simulator show zeigt den Messplatz, tessaline-cli simulator plug steckt einen Generator ein.</translation>
    </message>
    <message>
        <source>The generator at %1 did not answer; the one in use stays.</source>
        <translation>Der Generator an %1 hat nicht geantwortet; der bisherige bleibt in Gebrauch.</translation>
    </message>
    <message>
        <source>No generator connected</source>
        <translation>Kein Generator</translation>
    </message>
    <message>
        <source>Generator serial: %1 (simulated)</source>
        <translation>Seriennummer des Generators: %1 (simuliert)</translation>
    </message>
    <message>
        <source>Generator serial: %1</source>
        <translation>Seriennummer des Generators: %1</translation>
    </message>
    <message>
        <source>Undo last write</source>
        <translation>Letztes Schreiben rückgängig</translation>
    </message>
    <message>
        <source>not sent, Enter sends it</source>
        <translation>nicht gesendet, Enter sendet es</translation>
    </message>
    <message>
        <source>Generator %1 is in use now: what was typed and not sent was put back</source>
        <translation>Generator %1 ist jetzt in Gebrauch: nicht gesendete Eingaben wurden zurückgesetzt</translation>
    </message>
    <message>
        <source>Generator %1 is no longer in use: what was decided for it was not done.</source>
        <translation>Generator %1 ist nicht mehr in Gebrauch: Was für ihn entschieden wurde, wurde nicht ausgeführt.</translation>
    </message>
    <message>
        <source>Nothing more to undo on this generator</source>
        <translation>Auf diesem Generator ist nichts mehr rückgängig zu machen</translation>
    </message>
    <message>
        <source>%1: %2 (the write put %3 there)</source>
        <translation>%1: %2 (das Schreiben setzte %3)</translation>
    </message>
    <message>
        <source>The generator no longer holds what the last write put there; nothing was sent. Changed elsewhere since:
%1</source>
        <translation>Der Generator enthält nicht mehr, was das letzte Schreiben gesetzt hat; nichts wurde gesendet. Seitdem anderswo geändert:
%1</translation>
    </message>
    <message>
        <source>Change the TV standard</source>
        <translation>TV-Norm ändern</translation>
    </message>
    <message>
        <source>Both pilot pairs will be switched off: the generator takes the new standard with both bands off, each on its first channel. Change the standard?</source>
        <translation>Beide Pilotpaare werden ausgeschaltet: Der Generator übernimmt die neue Norm mit beiden Bändern aus, jedes auf seinem ersten Kanal. Norm ändern?</translation>
    </message>
    <message>
        <source>Do not ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>%1: choose a code for the new channel; nothing was sent yet</source>
        <translation>%1: Code für den neuen Kanal wählen; noch nichts gesendet</translation>
    </message>
    <message>
        <source>Another generator in use</source>
        <translation>Anderer Generator in Betrieb</translation>
    </message>
    <message>
        <source>Confirmed %1</source>
        <translation>Bestätigt %1</translation>
    </message>
    <message>
        <source>%1  Hardware: %2</source>
        <translation>%1  Hardware: %2</translation>
    </message>
    <message>
        <source>%1 generators present; the Generator submenu chooses</source>
        <translation>%1 Generatoren vorhanden; das Untermenü „Generator“ wählt aus</translation>
    </message>
    <message>
        <source>Right-click: menu</source>
        <translation>Rechtsklick: Menü</translation>
    </message>
    <message>
        <source>%1 is on a channel on the generator: the pilots typed and not sent were put back</source>
        <translation>%1: am Generator auf einem Kanal; die eingegebenen, nicht gesendeten Pilotfrequenzen wurden zurückgesetzt</translation>
    </message>
    <message>
        <source>Recent profiles</source>
        <translation>Zuletzt verwendete Profile</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Profil öffnen</translation>
    </message>
    <message>
        <source>The production line is running: the profile %1 was not opened.</source>
        <translation>Die Fertigungslinie läuft: Das Profil %1 wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>No generator is in use: the profile %1 was not opened.</source>
        <translation>Kein Generator in Verwendung: Das Profil %1 wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Compare with profile...</source>
        <translation>Mit Profil vergleichen...</translation>
    </message>
</context>
<context>
    <name>tessaline::uInit</name>
    <message>
        <source>Licence: MIT
Third-party notices: %1</source>
        <translation>Lizenz: MIT
Hinweise zu Drittanbietern: %1</translation>
    </message>
    <message>
        <source>Log of --verbose without a console: %1</source>
        <translation>Protokoll von --verbose ohne Konsole: %1</translation>
    </message>
</context>
</TS>
