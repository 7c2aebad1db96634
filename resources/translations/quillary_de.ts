<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ActivityCalendar</name>
    <message>
        <source>%1
Expenses: %2
Income: %3
Expected expenses: %4
Expected income: %5</source>
        <translation>%1
Ausgaben: %2
Einnahmen: %3
Erwartete Ausgaben: %4
Erwartete Einnahmen: %5</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>AmountEdit</name>
    <message>
        <source>An amount, or a sum to work out such as %1+3</source>
        <translation>Ein Betrag oder eine Rechnung wie %1+3</translation>
    </message>
</context>
<context>
    <name>AmountExpression</name>
    <message>
        <source>&quot;%1&quot; divides by zero.</source>
        <translation>„%1“ teilt durch null.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for an amount. %2</source>
        <translation>„%1“ ist zu groß für einen Betrag. %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount. Type a number such as %2, or a sum such as %3.</source>
        <translation>„%1“ ist kein Betrag. Geben Sie eine Zahl wie %2 oder eine Rechnung wie %3 ein.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
</context>
<context>
    <name>BookChange</name>
    <message>
        <source>%1 %2</source>
        <comment>a count and what is counted</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Approve %1</source>
        <translation>%1 bestätigen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>%1 hinzufügen</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
    <message>
        <source>Set Category of %1</source>
        <translation>Kategorie festlegen (%1)</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
</context>
<context>
    <name>BudgetCsv</name>
    <message>
        <source>This is no budgets file: its first line is not &quot;%1&quot;.</source>
        <translation>Dies ist keine Budgetdatei: Ihre erste Zeile ist nicht „%1“.</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>ein Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>it has %1 fields instead of 4</source>
        <translation>der Datensatz hat %1 statt 4 Felder</translation>
    </message>
    <message>
        <source>the type &quot;%1&quot; is neither Expense nor Income</source>
        <translation>der Typ „%1“ ist weder Expense noch Income</translation>
    </message>
    <message>
        <source>the book has no %1 category &quot;%2&quot;</source>
        <translation>das Buch hat keine Kategorie „%2“ vom Typ %1</translation>
    </message>
    <message>
        <source>income</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>expense</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>the month &quot;%1&quot; is neither YYYY-MM nor &quot;%2&quot;</source>
        <translation>der Monat „%1“ ist weder JJJJ-MM noch „%2“</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is no number (or beyond the largest amount)</source>
        <translation>der Betrag „%1“ ist keine Zahl (oder größer als der größte Betrag)</translation>
    </message>
    <message>
        <source>the amount %1 is negative; a budget is never below 0</source>
        <translation>der Betrag %1 ist negativ; ein Budget ist nie kleiner als 0</translation>
    </message>
    <message>
        <source>The export was not made: the budget of &quot;%1&quot; for %2 holds an amount that cannot be read.</source>
        <translation>Der Export wurde nicht erstellt: Das Budget von „%1“ für %2 enthält einen Betrag, der nicht gelesen werden kann.</translation>
    </message>
</context>
<context>
    <name>BudgetGridModel</name>
    <message>
        <source>A budget cannot be negative: &quot;%1&quot;.</source>
        <translation>Ein Budget kann nicht negativ sein: „%1“.</translation>
    </message>
    <message>
        <source>The budget was not stored.
%1</source>
        <translation>Das Budget wurde nicht gespeichert.
%1</translation>
    </message>
    <message>
        <source>Choose the cell of a category&apos;s amount where the pasted block begins.</source>
        <translation>Wählen Sie die Zelle mit dem Betrag einer Kategorie, an der der eingefügte Block beginnt.</translation>
    </message>
    <message>
        <source>The pasted block has %1 rows and %2 columns, but from the chosen cell the grid has room for %3 rows and %4 columns of amounts. Nothing was pasted.</source>
        <translation>Der eingefügte Block hat %1 Zeilen und %2 Spalten, aber ab der gewählten Zelle ist im Raster nur Platz für %3 Zeilen und %4 Spalten mit Beträgen. Es wurde nichts eingefügt.</translation>
    </message>
    <message>
        <source>Row %1, column %2 of the pasted block is no amount. Nothing was pasted.
%3</source>
        <translation>Zeile %1, Spalte %2 des eingefügten Blocks ist kein Betrag. Es wurde nichts eingefügt.
%3</translation>
    </message>
    <message>
        <source>The every-month amount</source>
        <translation>Der Betrag für jeden Monat</translation>
    </message>
    <message>
        <source>Total expenses</source>
        <translation>Summe Ausgaben</translation>
    </message>
    <message>
        <source>Total income</source>
        <translation>Summe Einnahmen</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Jeden Monat</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
</context>
<context>
    <name>Budgets</name>
    <message>
        <source>There is no category %1 to take a budget.</source>
        <translation>Es gibt keine Kategorie %1, die ein Budget erhalten kann.</translation>
    </message>
    <message>
        <source>A budget cannot be negative (%1).</source>
        <translation>Ein Budget kann nicht negativ sein (%1).</translation>
    </message>
    <message>
        <source>This book cannot hold budgets: it could not be brought up to date (is it read-only?).</source>
        <translation>Dieses Buch kann keine Budgets aufnehmen: Es konnte nicht auf den neuesten Stand gebracht werden (ist es schreibgeschützt?).</translation>
    </message>
</context>
<context>
    <name>CategoriesTab</name>
    <message>
        <source>Budgets...</source>
        <translation>Budgets...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Set Category</source>
        <translation>Kategorie festlegen</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Anz.</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>This category does not exist.
<byte value="xd"/>Try to set existing category for transactions below</source>
        <translation>Diese Kategorie ist nicht vorhanden.
<byte value="xd"/>Weisen Sie den Buchungen unten eine vorhandene Kategorie zu</translation>
    </message>
    <message>
        <source>There are transactions assigned to this category. Please reassign them to another category or delete.</source>
        <translation>Dieser Kategorie sind Buchungen zugeordnet. Bitte ordnen Sie sie einer anderen Kategorie zu oder löschen Sie sie.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; category?</source>
        <translation>Kategorie „%1“ löschen?</translation>
    </message>
    <message>
        <source>MMM,yy</source>
        <comment>a month on a chart, as a date format</comment>
        <translation>MMM yy</translation>
    </message>
</context>
<context>
    <name>CategoryCatalogue</name>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Add new...</source>
        <translation>Neu anlegen...</translation>
    </message>
</context>
<context>
    <name>CategoryChart</name>
    <message>
        <source>Six months of the category</source>
        <translation>Sechs Monate der Kategorie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ChangeJournal</name>
    <message>
        <source>Transaction</source>
        <translation>Buchung</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>transactions</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Recurring Transaction</source>
        <translation>Wiederkehrende Buchung</translation>
    </message>
    <message>
        <source>Recurring Transactions</source>
        <translation>wiederkehrende Buchungen</translation>
    </message>
    <message>
        <source>recurring transactions</source>
        <translation>wiederkehrenden Buchungen</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Budgets</source>
        <translation>Budgets</translation>
    </message>
    <message>
        <source>budgets</source>
        <translation>Budgets</translation>
    </message>
    <message>
        <source>The book was opened again since; this step no longer applies to it.</source>
        <translation>Das Buch wurde seitdem erneut geöffnet; dieser Schritt gilt nicht mehr dafür.</translation>
    </message>
    <message>
        <source>The step was cancelled. Nothing was changed.</source>
        <translation>Der Schritt wurde abgebrochen. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be undone: one of its %2 was changed or deleted since, perhaps by another program. Nothing was changed.</source>
        <translation>„%1“ kann nicht rückgängig gemacht werden: Von den betroffenen %2 wurde seitdem mindestens ein Eintrag geändert oder gelöscht, vielleicht von einem anderen Programm. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be redone: one of its %2 was changed or deleted since, perhaps by another program. Nothing was changed.</source>
        <translation>„%1“ kann nicht wiederholt werden: Von den betroffenen %2 wurde seitdem mindestens ein Eintrag geändert oder gelöscht, vielleicht von einem anderen Programm. Es wurde nichts geändert.</translation>
    </message>
</context>
<context>
    <name>ChmHelpSystem</name>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The help file %1 cannot be opened.</source>
        <translation>Die Hilfedatei %1 kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The help file has no topic for context number %1.</source>
        <translation>Die Hilfedatei hat kein Thema zur Kontextnummer %1.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>The export was not made: the transaction of %1 &quot;%2&quot;</source>
        <translation>Der Export wurde nicht erstellt: Die Buchung vom %1 „%2“</translation>
    </message>
    <message>
        <source>%1 holds an amount beyond the largest one. %2</source>
        <translation>%1 enthält einen Betrag über dem größten zulässigen. %2</translation>
    </message>
    <message>
        <source>%1 holds an amount that is no number.</source>
        <translation>%1 enthält einen Betrag, der keine Zahl ist.</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>The amount for &quot;%1&quot; is too large. %2</source>
        <translation>Der Betrag für „%1“ ist zu groß. %2</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The file &quot;%1&quot; could not be created</source>
        <translation>Die Datei „%1“ konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; is incomplete.</source>
        <translation>Die Kopie „%1“ ist unvollständig.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be copied</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht kopiert werden</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be replaced</source>
        <translation>Die Datenbankdatei „%1“ konnte nicht ersetzt werden</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>Die Datenbankdatei „%1“ ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is protected by a password.</source>
        <translation>Die Datenbank „%1“ ist durch ein Passwort geschützt.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be read.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be written: the file or its folder is read-only.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The password for &quot;%1&quot; is wrong.</source>
        <translation>Das Passwort für „%1“ ist falsch.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is damaged: it is shorter than it should be.</source>
        <translation>Die Datenbankdatei „%1“ ist beschädigt: Sie ist kürzer als vorgesehen.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be written: it is read-only.</source>
        <translation>Die Datenbankdatei „%1“ kann nicht geschrieben werden: Sie ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>Die Datenbank ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; exists already.</source>
        <translation>Die Datei „%1“ ist bereits vorhanden.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be created: %2</source>
        <translation>Die Datenbankdatei „%1“ kann nicht erstellt werden: %2</translation>
    </message>
    <message>
        <source>The database cannot be copied onto itself (&quot;%1&quot;).</source>
        <translation>Die Datenbank kann nicht auf sich selbst kopiert werden („%1“).</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is damaged: %2</source>
        <translation>Die Datenbank „%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>The password was changed, but the database &quot;%1&quot; does not open with it (%2). The previous file is kept as &quot;%3&quot;.</source>
        <translation>Das Passwort wurde geändert, aber die Datenbank „%1“ lässt sich damit nicht öffnen (%2). Die vorherige Datei wird als „%3“ aufbewahrt.</translation>
    </message>
    <message>
        <source>The password could not be changed: %1 The old password still works.</source>
        <translation>Das Passwort konnte nicht geändert werden: %1 Das alte Passwort gilt weiterhin.</translation>
    </message>
    <message>
        <source>The text for &quot;%1&quot; is too long: at most %2 characters are allowed.</source>
        <translation>Der Text für „%1“ ist zu lang: Es sind höchstens %2 Zeichen erlaubt.</translation>
    </message>
    <message>
        <source>Rows cannot be added to this list.</source>
        <translation>Dieser Liste können keine Zeilen hinzugefügt werden.</translation>
    </message>
    <message>
        <source>There is no row to edit.</source>
        <translation>Es gibt keine Zeile zum Bearbeiten.</translation>
    </message>
    <message>
        <source>This list cannot be edited.</source>
        <translation>Diese Liste kann nicht bearbeitet werden.</translation>
    </message>
    <message>
        <source>The row could not be saved: it no longer exists in the database.</source>
        <translation>Die Zeile konnte nicht gespeichert werden: Sie ist nicht mehr in der Datenbank vorhanden.</translation>
    </message>
    <message>
        <source>There is no row to delete.</source>
        <translation>Es gibt keine Zeile zum Löschen.</translation>
    </message>
    <message>
        <source>Rows cannot be deleted from this list.</source>
        <translation>Aus dieser Liste können keine Zeilen gelöscht werden.</translation>
    </message>
    <message>
        <source>The disk is full: the change could not be written.</source>
        <translation>Der Datenträger ist voll: Die Änderung konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The database refused the change: %1</source>
        <translation>Die Datenbank hat die Änderung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The database file is in use by another program. Close it there and try again.</source>
        <translation>Die Datenbankdatei wird von einem anderen Programm verwendet. Schließen Sie sie dort und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The database file cannot be written: it or its folder is read-only.</source>
        <translation>Die Datenbankdatei kann nicht geschrieben werden: Sie oder ihr Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1).</source>
        <translation>Die Datenbankdatei ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>The file is not a database, or the password is wrong.</source>
        <translation>Die Datei ist keine Datenbank oder das Passwort ist falsch.</translation>
    </message>
    <message>
        <source>The database file could not be read or written (%1).</source>
        <translation>Die Datenbankdatei konnte nicht gelesen oder geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The database file cannot be opened (%1).</source>
        <translation>Die Datenbankdatei kann nicht geöffnet werden (%1).</translation>
    </message>
    <message>
        <source>The database was closed before the change was stored.</source>
        <translation>Die Datenbank wurde geschlossen, bevor die Änderung gespeichert war.</translation>
    </message>
</context>
<context>
    <name>DatabaseMenu</name>
    <message>
        <source>MDB files (*.mdb)</source>
        <translation>MDB-Dateien (*.mdb)</translation>
    </message>
    <message>
        <source>The database was restored from selected source. Previous database is moved to the Trash.</source>
        <translation>Die Datenbank wurde aus der ausgewählten Quelle wiederhergestellt. Die bisherige Datenbank wurde in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>The database was restored from selected source. %1</source>
        <translation>Die Datenbank wurde aus der ausgewählten Quelle wiederhergestellt. %1</translation>
    </message>
    <message>
        <source>The database was not restored. %1</source>
        <translation>Die Datenbank wurde nicht wiederhergestellt. %1</translation>
    </message>
    <message>
        <source>The application has switched to selected source.</source>
        <translation>Das Programm ist zur ausgewählten Quelle gewechselt.</translation>
    </message>
    <message>
        <source>The backup for your database is complete.</source>
        <translation>Die Sicherung Ihrer Datenbank ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The database is compacted.</source>
        <translation>Die Datenbank ist komprimiert.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The database was saved to the new location.</source>
        <translation>Die Datenbank wurde am neuen Speicherort gespeichert.</translation>
    </message>
    <message>
        <source>New password has been set for current database.</source>
        <translation>Für die aktuelle Datenbank wurde ein neues Passwort festgelegt.</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Choose the date from a calendar (Alt+Down)</source>
        <translation>Datum im Kalender auswählen (Alt+Unten)</translation>
    </message>
</context>
<context>
    <name>ExpectedRowsSource</name>
    <message>
        <source>(expected)</source>
        <translation>(erwartet)</translation>
    </message>
    <message>
        <source>%1 (expected)</source>
        <translation>%1 (erwartet)</translation>
    </message>
</context>
<context>
    <name>GridCommands</name>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Delete selected transaction(s)?</source>
        <translation>Ausgewählte Buchung(en) löschen?</translation>
    </message>
    <message>
        <source>Change Background</source>
        <translation>Hintergrund ändern</translation>
    </message>
    <message>
        <source>MMMM, yyyy</source>
        <comment>the month of a printed report, as a date format</comment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1, search for &quot;%2&quot;</source>
        <comment>a printed report&apos;s period and the search text</comment>
        <translation>%1, Suche nach „%2“</translation>
    </message>
    <message>
        <source>Preparing &quot;%1&quot;...</source>
        <translation>„%1“ wird vorbereitet...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Recurring transactions</source>
        <translation>Wiederkehrende Buchungen</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Transactions of the category</source>
        <translation>Buchungen der Kategorie</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Page not found&lt;/h2&gt;&lt;p&gt;The help file has no page named &amp;ldquo;%1&amp;rdquo;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Seite nicht gefunden&lt;/h2&gt;&lt;p&gt;Die Hilfedatei enthält keine Seite namens &amp;bdquo;%1&amp;ldquo;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Quillary Help</source>
        <translation>Quillary-Hilfe</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Type the keyword to find</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>The file &quot;%1&quot; was not written: %2</source>
        <translation>Die Datei „%1“ wurde nicht geschrieben: %2</translation>
    </message>
    <message>
        <source>day-month-year</source>
        <translation>Tag-Monat-Jahr</translation>
    </message>
    <message>
        <source>month-day-year</source>
        <translation>Monat-Tag-Jahr</translation>
    </message>
    <message>
        <source>year-month-day</source>
        <translation>Jahr-Monat-Tag</translation>
    </message>
    <message>
        <source>%1: a quoted field is not closed.</source>
        <translation>%1: Ein Feld in Anführungszeichen ist nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>%1: only %2 of %3 fields.</source>
        <translation>%1: nur %2 von %3 Feldern.</translation>
    </message>
    <message>
        <source>%1: the date &quot;%2&quot; cannot be read as %3.</source>
        <translation>%1: Das Datum „%2“ kann nicht als %3 gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the amount &quot;%2&quot; is not a number.</source>
        <translation>%1: Der Betrag „%2“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>%1: the amount is empty.</source>
        <translation>%1: Der Betrag ist leer.</translation>
    </message>
    <message>
        <source>Choose the column that holds the date.</source>
        <translation>Wählen Sie die Spalte mit dem Datum.</translation>
    </message>
    <message>
        <source>Choose the column that holds the amount.</source>
        <translation>Wählen Sie die Spalte mit dem Betrag.</translation>
    </message>
    <message>
        <source>The file holds no rows to import.</source>
        <translation>Die Datei enthält keine Zeilen zum Importieren.</translation>
    </message>
    <message>
        <source>No row of the file can be read. %1</source>
        <translation>Keine Zeile der Datei kann gelesen werden. %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Line %1 holds more than %2 values, the most the import reads in one row: the file is no bank statement it can read.</source>
        <translation>Zeile %1 enthält mehr als %2 Werte, die meisten, die der Import in einer Zeile liest: Die Datei ist kein lesbarer Kontoauszug.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty.</source>
        <translation>Die Datei „%1“ ist leer.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a text file: line %2 holds a zero byte.</source>
        <translation>Die Datei „%1“ ist keine Textdatei: Zeile %2 enthält ein Nullbyte.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds %2 MB; the import reads files of at most %3 MB.</source>
        <translation>Die Datei „%1“ ist %2 MB groß; der Import liest Dateien bis höchstens %3 MB.</translation>
    </message>
    <message>
        <source>The file holds more than %1 rows, the most one import reads. Split it into smaller files.</source>
        <translation>Die Datei enthält mehr als %1 Zeilen, die meisten, die ein Import liest. Teilen Sie sie in kleinere Dateien auf.</translation>
    </message>
    <message>
        <source>Line %1 holds a value longer than %2 characters, the longest the import reads: the file is no bank statement it can read.</source>
        <translation>Zeile %1 enthält einen Wert mit mehr als %2 Zeichen, dem längsten, den der Import liest: Die Datei ist kein lesbarer Kontoauszug.</translation>
    </message>
    <message>
        <source>The file was not read to its end: the reading was cancelled. Change an option to read it again.</source>
        <translation>Die Datei wurde nicht bis zum Ende gelesen: Das Lesen wurde abgebrochen. Ändern Sie eine Option, um sie erneut zu lesen.</translation>
    </message>
    <message>
        <source>Unreadable: %1</source>
        <translation>Unlesbar: %1</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplikat</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Notes shortened</source>
        <translation>Notiz gekürzt</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>The import was not taken back: the imported transaction of %1 &quot;%2&quot; was changed or deleted since.</source>
        <translation>Der Import wurde nicht zurückgenommen: Die importierte Buchung vom %1 „%2“ wurde seitdem geändert oder gelöscht.</translation>
    </message>
    <message>
        <source>The import was not taken back: the category &quot;%1&quot; it created was changed or is used since.</source>
        <translation>Der Import wurde nicht zurückgenommen: Die dabei angelegte Kategorie „%1“ wurde seitdem geändert oder wird verwendet.</translation>
    </message>
    <message>
        <source>%1: DTPOSTED is missing.</source>
        <translation>%1: DTPOSTED fehlt.</translation>
    </message>
    <message>
        <source>%1: DTPOSTED &quot;%2&quot; is not a date.</source>
        <translation>%1: DTPOSTED „%2“ ist kein Datum.</translation>
    </message>
    <message>
        <source>%1: TRNAMT is missing.</source>
        <translation>%1: TRNAMT fehlt.</translation>
    </message>
    <message>
        <source>%1: TRNAMT &quot;%2&quot; is not a number.</source>
        <translation>%1: TRNAMT „%2“ ist keine Zahl.</translation>
    </message>
    <message>
        <source>The file is not an OFX statement: it has no OFX header and no &lt;OFX&gt; element.</source>
        <translation>Die Datei ist kein OFX-Kontoauszug: Sie hat weder einen OFX-Header noch ein &lt;OFX&gt;-Element.</translation>
    </message>
    <message>
        <source>The OFX file is cut off inside a tag on line %1.</source>
        <translation>Die OFX-Datei bricht in Zeile %1 innerhalb eines Tags ab.</translation>
    </message>
    <message>
        <source>The OFX file is damaged: STMTTRN %1 (line %2) is not closed before the next one on line %3.</source>
        <translation>Die OFX-Datei ist beschädigt: STMTTRN %1 (Zeile %2) ist vor dem nächsten in Zeile %3 nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>The OFX file is cut off: STMTTRN %1 (line %2) is not closed; the file ends on line %3.</source>
        <translation>Die OFX-Datei ist unvollständig: STMTTRN %1 (Zeile %2) ist nicht abgeschlossen; die Datei endet in Zeile %3.</translation>
    </message>
    <message>
        <source>The file is not an OFX statement: it has no &lt;OFX&gt; element.</source>
        <translation>Die Datei ist kein OFX-Kontoauszug: Sie hat kein &lt;OFX&gt;-Element.</translation>
    </message>
    <message>
        <source>The OFX file is cut off: the element OFX is not closed; the file ends on line %1.</source>
        <translation>Die OFX-Datei ist unvollständig: Das Element OFX ist nicht abgeschlossen; die Datei endet in Zeile %1.</translation>
    </message>
    <message>
        <source>The OFX file holds no statement transactions (STMTTRN).</source>
        <translation>Die OFX-Datei enthält keine Kontoauszugsbuchungen (STMTTRN).</translation>
    </message>
    <message>
        <source>No statement transaction of the file can be read. %1</source>
        <translation>Keine Buchung des Kontoauszugs in der Datei kann gelesen werden. %1</translation>
    </message>
    <message>
        <source>%1: the entry has no date (D).</source>
        <translation>%1: Der Eintrag hat kein Datum (D).</translation>
    </message>
    <message>
        <source>%1: the date &quot;%2&quot; cannot be read.</source>
        <translation>%1: Das Datum „%2“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: the entry has no amount (T).</source>
        <translation>%1: Der Eintrag hat keinen Betrag (T).</translation>
    </message>
    <message>
        <source>The file is not a QIF file: it does not start with a !Type line.</source>
        <translation>Die Datei ist keine QIF-Datei: Sie beginnt nicht mit einer !Type-Zeile.</translation>
    </message>
    <message>
        <source>The QIF file holds no bank or cash entries.</source>
        <translation>Die QIF-Datei enthält keine Bank- oder Bargeldeinträge.</translation>
    </message>
    <message>
        <source>No entry of the file can be read. %1</source>
        <translation>Kein Eintrag der Datei kann gelesen werden. %1</translation>
    </message>
    <message>
        <source>STMTTRN %1 (line %2)</source>
        <translation>STMTTRN %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>Suggested: %1</source>
        <translation>Vorgeschlagen: %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The OFX file is cut off inside a CDATA section or a comment that starts on line %1.</source>
        <translation>Die OFX-Datei bricht innerhalb eines CDATA-Abschnitts oder Kommentars ab, der in Zeile %1 beginnt.</translation>
    </message>
    <message>
        <source>%1: the split on line %2 has no amount ($).</source>
        <translation>%1: Die Aufteilung in Zeile %2 hat keinen Betrag ($).</translation>
    </message>
    <message>
        <source>%1: the split amount &quot;%2&quot; on line %3 is not a number.</source>
        <translation>%1: Der Aufteilungsbetrag „%2“ in Zeile %3 ist keine Zahl.</translation>
    </message>
    <message>
        <source>%1: the split amount &quot;%2&quot; on line %3 is too large. %4</source>
        <translation>%1: Der Aufteilungsbetrag „%2“ in Zeile %3 ist zu groß. %4</translation>
    </message>
    <message>
        <source>%1: the splits add up to %2, not to the entry&apos;s total %3.</source>
        <translation>%1: Die Aufteilungen ergeben %2, nicht die Summe des Eintrags %3.</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Girokonto</translation>
    </message>
    <message>
        <source>Savings</source>
        <translation>Sparkonto</translation>
    </message>
    <message>
        <source>Money market</source>
        <translation>Geldmarktkonto</translation>
    </message>
    <message>
        <source>Credit line</source>
        <translation>Kreditlinie</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>Einlage</translation>
    </message>
    <message>
        <source>Credit card</source>
        <translation>Kreditkarte</translation>
    </message>
    <message>
        <source>Investment</source>
        <translation>Depot</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>%1 (%2 to %3): %4</source>
        <translation>%1 (%2 bis %3): %4</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Bank statements (*.csv *.txt *.qif *.ofx *.qfx);;All files (*)</source>
        <translation>Kontoauszüge (*.csv *.txt *.qif *.ofx *.qfx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>„%1“ wird gelesen...</translation>
    </message>
    <message>
        <source>Importing transactions...</source>
        <translation>Buchungen werden importiert...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The import was cancelled. Nothing was stored.</source>
        <translation>Der Import wurde abgebrochen. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>%1 transactions were imported.</source>
        <translation>%1 Buchungen wurden importiert.</translation>
    </message>
    <message>
        <source>Take back the last import (%1 transactions)?</source>
        <translation>Den letzten Import zurücknehmen (%1 Buchungen)?</translation>
    </message>
    <message>
        <source>Taking the import back...</source>
        <translation>Import wird zurückgenommen...</translation>
    </message>
    <message>
        <source>The import was taken back.</source>
        <translation>Der Import wurde zurückgenommen.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The export was not saved. %1</source>
        <translation>Der Export wurde nicht gespeichert. %1</translation>
    </message>
    <message>
        <source>The budgets file &quot;%1&quot; is too large to be a budgets file.</source>
        <translation>Die Budgetdatei „%1“ ist zu groß für eine Budgetdatei.</translation>
    </message>
    <message>
        <source>%1 lines cannot be read and are left out:</source>
        <translation>%1 Zeilen können nicht gelesen werden und werden ausgelassen:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>The budgets file holds no budget that can be stored.</source>
        <translation>Die Budgetdatei enthält kein Budget, das gespeichert werden kann.</translation>
    </message>
    <message>
        <source>Store %1 budget amounts from &quot;%2&quot;? Budgets the file does not name stay as they are.</source>
        <translation>%1 Budgetbeträge aus „%2“ speichern? Budgets, die in der Datei nicht genannt sind, bleiben unverändert.</translation>
    </message>
    <message>
        <source>Import Budgets</source>
        <translation>Budgets importieren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a budgets file: import it on its own.</source>
        <translation>„%1“ ist eine Budgetdatei: Importieren Sie sie einzeln.</translation>
    </message>
    <message>
        <source>These files are left out of the import:
%1</source>
        <translation>Diese Dateien werden beim Import ausgelassen:
%1</translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <source>%1: the amount is too large. %2</source>
        <translation>%1: Der Betrag ist zu groß. %2</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>The language could not be stored: %1</source>
        <translation>Die Sprache konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The new language is used from the next start of Quillary.</source>
        <translation>Die neue Sprache gilt ab dem nächsten Start von Quillary.</translation>
    </message>
</context>
<context>
    <name>ListFields</name>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Next Date</source>
        <translation>Nächster Termin</translation>
    </message>
    <message>
        <source>End Date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be created: %2.</source>
        <translation>%1 kann nicht erstellt werden: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>%1 kann nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>No database file name was given.</source>
        <translation>Es wurde kein Name für die Datenbankdatei angegeben.</translation>
    </message>
    <message>
        <source>No backup file was chosen.</source>
        <translation>Es wurde keine Sicherungsdatei ausgewählt.</translation>
    </message>
    <message>
        <source>The backup file %1 does not exist.</source>
        <translation>Die Sicherungsdatei %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>%1 is a temporary file of Quillary&apos;s. Copy it to another name and restore from that copy.</source>
        <translation>%1 ist eine temporäre Datei von Quillary. Kopieren Sie sie unter einem anderen Namen und stellen Sie aus dieser Kopie wieder her.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 ist ein Ordner, keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 was left in the middle of a change (%2 is beside it). Open it once with Quillary so that the change is rolled back, then restore again.</source>
        <translation>%1 wurde mitten in einer Änderung verlassen (daneben liegt %2). Öffnen Sie die Datei einmal mit Quillary, damit die Änderung zurückgenommen wird, und stellen Sie dann erneut wieder her.</translation>
    </message>
    <message>
        <source>%1, left by an earlier restore or compaction, cannot be moved to the Trash. Move it away, then restore again.</source>
        <translation>%1, übrig von einer früheren Wiederherstellung oder Komprimierung, kann nicht in den Papierkorb verschoben werden. Verschieben Sie die Datei an einen anderen Ort und stellen Sie dann erneut wieder her.</translation>
    </message>
    <message>
        <source>The backup could not be copied: %1</source>
        <translation>Die Sicherung konnte nicht kopiert werden: %1</translation>
    </message>
    <message>
        <source>The current database could not be kept: %1</source>
        <translation>Die aktuelle Datenbank konnte nicht behalten werden: %1</translation>
    </message>
    <message>
        <source>%1 cannot be replaced: %2.</source>
        <translation>%1 kann nicht ersetzt werden: %2.</translation>
    </message>
    <message>
        <source>The previous database could not be moved to the Trash; it is kept as %1.</source>
        <translation>Die bisherige Datenbank konnte nicht in den Papierkorb verschoben werden; sie wird als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Copying the database...</source>
        <translation>Datenbank wird kopiert...</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be created.</source>
        <translation>Der Sicherungsordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1, left by an earlier restore or compaction, cannot be moved to the Trash. Move it away, then compact again.</source>
        <translation>%1, übrig von einer früheren Wiederherstellung oder Komprimierung, kann nicht in den Papierkorb verschoben werden. Verschieben Sie die Datei an einen anderen Ort und komprimieren Sie dann erneut.</translation>
    </message>
    <message>
        <source>The database was not compacted: %1</source>
        <translation>Die Datenbank wurde nicht komprimiert: %1</translation>
    </message>
    <message>
        <source>%1 is not a Quillary database.</source>
        <translation>%1 ist keine Quillary-Datenbank.</translation>
    </message>
    <message>
        <source>The password is wrong, or %1 is not a Quillary database.</source>
        <translation>Das Passwort ist falsch oder %1 ist keine Quillary-Datenbank.</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>Für %1 wurde kein Passwort angegeben.</translation>
    </message>
    <message>
        <source>%1 is the database in use. Choose another file name.</source>
        <translation>%1 ist die geöffnete Datenbank. Wählen Sie einen anderen Dateinamen.</translation>
    </message>
    <message>
        <source>Saving the database...</source>
        <translation>Datenbank wird gespeichert...</translation>
    </message>
    <message>
        <source>Setting the password...</source>
        <translation>Passwort wird festgelegt...</translation>
    </message>
</context>
<context>
    <name>Money</name>
    <message>
        <source>An amount can be at most %1.</source>
        <translation>Ein Betrag darf höchstens %1 sein.</translation>
    </message>
</context>
<context>
    <name>NotesFill</name>
    <message>
        <source>Category and amount from the earlier &apos;%1&apos; entry</source>
        <translation>Kategorie und Betrag aus dem früheren Eintrag „%1“</translation>
    </message>
    <message>
        <source>Category and amount from %1 earlier &apos;%2&apos; entries</source>
        <translation>Kategorie und Betrag aus %1 früheren Einträgen „%2“</translation>
    </message>
    <message>
        <source>Category from the earlier &apos;%1&apos; entry</source>
        <translation>Kategorie aus dem früheren Eintrag „%1“</translation>
    </message>
    <message>
        <source>Category from %1 earlier &apos;%2&apos; entries</source>
        <translation>Kategorie aus %1 früheren Einträgen „%2“</translation>
    </message>
    <message>
        <source>Amount from the earlier &apos;%1&apos; entry</source>
        <translation>Betrag aus dem früheren Eintrag „%1“</translation>
    </message>
    <message>
        <source>Amount from %1 earlier &apos;%2&apos; entries</source>
        <translation>Betrag aus %1 früheren Einträgen „%2“</translation>
    </message>
</context>
<context>
    <name>OverviewChart</name>
    <message>
        <source>Income</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Net Income</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Running Total</source>
        <translation>Kontostand (laufend)</translation>
    </message>
    <message>
        <source>Budgeted Expenses</source>
        <translation>Budgetierte Ausgaben</translation>
    </message>
    <message>
        <source>MMM,yy</source>
        <comment>a month on a chart, as a date format</comment>
        <translation>MMM yy</translation>
    </message>
    <message>
        <source>%1
%2: %3</source>
        <translation>%1
%2: %3</translation>
    </message>
    <message>
        <source>Overview of the months</source>
        <translation>Übersicht der Monate</translation>
    </message>
    <message>
        <source>Expected Income</source>
        <translation>Erwartete Einnahmen</translation>
    </message>
    <message>
        <source>Expected Expenses</source>
        <translation>Erwartete Ausgaben</translation>
    </message>
    <message>
        <source>Projected Balance</source>
        <translation>Voraussichtlicher Kontostand</translation>
    </message>
    <message>
        <source>Lowest Balance</source>
        <translation>Tiefster Kontostand</translation>
    </message>
    <message>
        <source>%1: expected income %2, expected expenses %3</source>
        <translation>%1: erwartete Einnahmen %2, erwartete Ausgaben %3</translation>
    </message>
    <message>
        <source>%1: income %2, expenses %3, net income %4, running total %5</source>
        <translation>%1: Einnahmen %2, Ausgaben %3, Saldo %4, Kontostand %5</translation>
    </message>
    <message>
        <source>, projected balance %1</source>
        <translation>, voraussichtlicher Kontostand %1</translation>
    </message>
    <message>
        <source>, budgeted expenses %1</source>
        <translation>, budgetierte Ausgaben %1</translation>
    </message>
</context>
<context>
    <name>OverviewTab</name>
    <message>
        <source>Projected Balance: %1</source>
        <translation>Voraussichtlicher Kontostand: %1</translation>
    </message>
    <message>
        <source>Lowest: %1 on %2</source>
        <translation>Tiefststand: %1 am %2</translation>
    </message>
    <message>
        <source>budget beyond the schedules</source>
        <translation>Budget über die wiederkehrenden Buchungen hinaus</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Show the next</source>
        <translation>Die nächsten</translation>
    </message>
    <message>
        <source>Months after this one whose expected income and expenses and projected balance the chart shows (0 shows none)</source>
        <translation>Monate nach diesem, deren erwartete Einnahmen und Ausgaben und voraussichtlichen Kontostand das Diagramm zeigt (0 zeigt keine)</translation>
    </message>
    <message>
        <source>months</source>
        <translation>Monate zeigen</translation>
    </message>
    <message>
        <source>Warn below</source>
        <translation>Warnen unter</translation>
    </message>
    <message>
        <source>A warning shows above the chart when the projected balance falls below this amount</source>
        <translation>Über dem Diagramm erscheint eine Warnung, wenn der voraussichtliche Kontostand unter diesen Betrag fällt</translation>
    </message>
    <message>
        <source>The balance is projected to fall below %1 on %2 (%3).</source>
        <translation>Der Kontostand fällt voraussichtlich am %2 unter %1 (%3).</translation>
    </message>
    <message>
        <source>Months shown ahead</source>
        <translation>Angezeigte Monate im Voraus</translation>
    </message>
</context>
<context>
    <name>PathEdit</name>
    <message>
        <source>Choose a folder…</source>
        <translation>Ordner auswählen…</translation>
    </message>
    <message>
        <source>Choose a file…</source>
        <translation>Datei auswählen…</translation>
    </message>
</context>
<context>
    <name>PreparedReport</name>
    <message>
        <source>The file is not a saved report.</source>
        <translation>Die Datei ist kein gespeicherter Bericht.</translation>
    </message>
    <message>
        <source>The report was saved by a later version of Quillary.</source>
        <translation>Der Bericht wurde mit einer neueren Version von Quillary gespeichert.</translation>
    </message>
    <message>
        <source>The saved report is damaged.</source>
        <translation>Der gespeicherte Bericht ist beschädigt.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RecurringTab</name>
    <message>
        <source>Hold</source>
        <translation>Halt</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Next Date</source>
        <translation>Nächster Termin</translation>
    </message>
    <message>
        <source>End Date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete selected item(s)?</source>
        <translation>Ausgewählte Einträge löschen?</translation>
    </message>
    <message>
        <source>The recurring transaction is no longer in the database; nothing was stored.</source>
        <translation>Die wiederkehrende Buchung ist nicht mehr in der Datenbank vorhanden; es wurde nichts gespeichert.</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>The report layout cannot be read: %1.</source>
        <translation>Das Berichtslayout kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The report layout names an unknown paper &quot;%1&quot;.</source>
        <translation>Das Berichtslayout nennt ein unbekanntes Papierformat „%1“.</translation>
    </message>
    <message>
        <source>The report layout names an unknown band &quot;%1&quot;.</source>
        <translation>Das Berichtslayout nennt einen unbekannten Bereich „%1“.</translation>
    </message>
    <message>
        <source>The report layout has a cell of no size.</source>
        <translation>Das Berichtslayout enthält eine Zelle ohne Größe.</translation>
    </message>
    <message>
        <source>The report layout has no rows band.</source>
        <translation>Das Berichtslayout hat keinen Zeilenbereich.</translation>
    </message>
    <message>
        <source>The report layout &quot;%1&quot; is missing.</source>
        <translation>Das Berichtslayout „%1“ fehlt.</translation>
    </message>
    <message>
        <source>Transactions Report</source>
        <translation>Buchungsbericht</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Monthly Summary by Categories</source>
        <translation>Monatsübersicht nach Kategorien</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Page [PAGE#] of [TOTALPAGES]</source>
        <extracomment>The marks in brackets are replaced by the page&apos;s number and the number of pages.</extracomment>
        <translation>Seite [PAGE#] von [TOTALPAGES]</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>PDF files (*.pdf);;Quillary reports (*.qrp)</source>
        <translation>PDF-Dateien (*.pdf);;Quillary-Berichte (*.qrp)</translation>
    </message>
    <message>
        <source>Quillary reports (*.qrp)</source>
        <translation>Quillary-Berichte (*.qrp)</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Speichern...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Find text</source>
        <translation>Text suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Preview - %1</source>
        <translation>Vorschau - %1</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; was not found.</source>
        <translation>Der Text „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The report cannot be saved to &quot;%1&quot;: %2</source>
        <translation>Der Bericht kann nicht unter „%1“ gespeichert werden: %2</translation>
    </message>
    <message>
        <source>The report &quot;%1&quot; cannot be opened: %2</source>
        <translation>Der Bericht „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Bericht öffnen</translation>
    </message>
    <message>
        <source>The report cannot be printed.</source>
        <translation>Der Bericht kann nicht gedruckt werden.</translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>The PDF file &quot;%1&quot; cannot be written: %2</source>
        <translation>Die PDF-Datei „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the pages cannot be drawn.</source>
        <translation>die Seiten können nicht gezeichnet werden.</translation>
    </message>
</context>
<context>
    <name>ScheduleTypes</name>
    <message>
        <source>Random</source>
        <translation>Unregelmäßig</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Bi-Weekly</source>
        <translation>Alle zwei Wochen</translation>
    </message>
    <message>
        <source>Semi-Monthly</source>
        <translation>Zweimal im Monat</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>Every two months</source>
        <translation>Alle zwei Monate</translation>
    </message>
    <message>
        <source>Every three months</source>
        <translation>Vierteljährlich</translation>
    </message>
    <message>
        <source>Every four months</source>
        <translation>Alle vier Monate</translation>
    </message>
    <message>
        <source>Every half-year</source>
        <translation>Halbjährlich</translation>
    </message>
</context>
<context>
    <name>Schedules</name>
    <message>
        <source>Type #%1</source>
        <translation>Typ #%1</translation>
    </message>
</context>
<context>
    <name>SideBar</name>
    <message>
        <source>&amp;Expense</source>
        <translation>&amp;Ausgabe</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>&amp;Einnahme</translation>
    </message>
    <message>
        <source>&amp;Refund</source>
        <translation>E&amp;rstattung</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation>Be&amp;trag:</translation>
    </message>
    <message>
        <source>&amp;Add Transaction</source>
        <translation>Buchung &amp;hinzufügen</translation>
    </message>
    <message>
        <source>If you have a transaction that occurs on regular basis (i.e. weekly, monthly or even randomly), use recurring transactions. 

Recurring transactions become actual transactions when their scheduled date comes or they are confirmed. </source>
        <translation>Wenn eine Buchung regelmäßig anfällt (z. B. wöchentlich, monatlich oder auch unregelmäßig), verwenden Sie wiederkehrende Buchungen. 

Wiederkehrende Buchungen werden zu tatsächlichen Buchungen, wenn ihr Termin erreicht ist oder sie bestätigt werden. </translation>
    </message>
    <message>
        <source>&amp;Add Recurring</source>
        <translation>&amp;Wiederkehrend hinzufügen</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>Tatsächlich</translation>
    </message>
    <message>
        <source>income:</source>
        <translation>Einnahmen:</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
    <message>
        <source>expenses:</source>
        <translation>Ausgaben:</translation>
    </message>
    <message>
        <source>net income:</source>
        <translation>Saldo:</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Budget left:</source>
        <translation>Restbudget:</translation>
    </message>
    <message>
        <source>Running Total:</source>
        <translation>Kontostand:</translation>
    </message>
</context>
<context>
    <name>SideBarArea</name>
    <message>
        <source>At most %1 characters</source>
        <translation>Höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters: the last %2 were left out.</source>
        <translation>Eine Notiz enthält höchstens %1 Zeichen: Die letzten %2 wurden weggelassen.</translation>
    </message>
    <message>
        <source>Adding up all transactions...</source>
        <translation>Alle Buchungen werden addiert...</translation>
    </message>
    <message>
        <source>Projected Balance:</source>
        <translation>Voraussichtlich:</translation>
    </message>
    <message>
        <source>Running Total:</source>
        <translation>Kontostand:</translation>
    </message>
    <message>
        <source>below zero</source>
        <translation>unter null</translation>
    </message>
    <message>
        <source>over budget by %1</source>
        <translation>Budget um %1 überschritten</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>it contains a NUL character</source>
        <translation>der Wert enthält ein NUL-Zeichen</translation>
    </message>
    <message>
        <source>it contains a carriage return</source>
        <translation>der Wert enthält einen Wagenrücklauf</translation>
    </message>
    <message>
        <source>it begins with &quot;&lt;&lt;&lt;&quot;</source>
        <translation>der Wert beginnt mit „&lt;&lt;&lt;“</translation>
    </message>
    <message>
        <source>it contains a line reading &quot;%1&quot;</source>
        <translation>der Wert enthält eine Zeile „%1“</translation>
    </message>
    <message>
        <source>the section name &quot;%1&quot; is not valid</source>
        <translation>der Abschnittsname „%1“ ist ungültig</translation>
    </message>
    <message>
        <source>the key name &quot;%1&quot; is not valid</source>
        <translation>der Schlüsselname „%1“ ist ungültig</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file. Default settings are used and the settings cannot be saved.</source>
        <translation>Die Einstellungsdatei %1 ist keine normale Datei. Es werden die Standardeinstellungen verwendet, und die Einstellungen können nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: %2. Default settings are used and the file is left unchanged.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: %2. Es werden die Standardeinstellungen verwendet, die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged. Default settings are used; the file is kept as %1.damaged when settings are next saved.</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt. Es werden die Standardeinstellungen verwendet; die Datei wird beim nächsten Speichern der Einstellungen als %1.damaged aufbewahrt.</translation>
    </message>
    <message>
        <source>The settings file %1 is read-only. Quillary uses the settings it holds, but changes to them cannot be saved.</source>
        <translation>Die Einstellungsdatei %1 ist schreibgeschützt. Quillary verwendet die darin enthaltenen Einstellungen, Änderungen daran können aber nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be kept as %2: %3. The settings were not saved and the file is left unchanged.</source>
        <translation>Die beschädigte Einstellungsdatei %1 konnte nicht als %2 aufbewahrt werden: %3. Die Einstellungen wurden nicht gespeichert, die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings were not saved: the settings file %1 could not be read when Quillary started, so it is not replaced.</source>
        <translation>Die Einstellungen wurden nicht gespeichert: Die Einstellungsdatei %1 konnte beim Start von Quillary nicht gelesen werden und wird daher nicht ersetzt.</translation>
    </message>
    <message>
        <source>The settings could not be prepared for saving (out of memory).</source>
        <translation>Die Einstellungen konnten nicht zum Speichern vorbereitet werden (nicht genügend Speicher).</translation>
    </message>
    <message>
        <source>The settings were not saved: the folder %1 cannot be created.</source>
        <translation>Die Einstellungen wurden nicht gespeichert: Der Ordner %1 kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2. The file is left unchanged.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2. Die Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; has no section or key name.</source>
        <translation>Die Einstellung „%1“ hat keinen Abschnitts- oder Schlüsselnamen.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Die Einstellung „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; cannot be saved: out of memory.</source>
        <translation>Die Einstellung „%1“ kann nicht gespeichert werden: Nicht genügend Speicher.</translation>
    </message>
    <message>
        <source>the section or item name is empty</source>
        <translation>der Abschnitts- oder Eintragsname ist leer</translation>
    </message>
    <message>
        <source>item %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Die Liste „%1“ kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be saved: out of memory.</source>
        <translation>Die Liste „%1“ kann nicht gespeichert werden: Nicht genügend Speicher.</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source>The password is wrong, or %1 is not a Quillary database.</source>
        <translation>Das Passwort ist falsch oder %1 ist keine Quillary-Datenbank.</translation>
    </message>
    <message>
        <source>The database was not restored. %1</source>
        <translation>Die Datenbank wurde nicht wiederhergestellt. %1</translation>
    </message>
    <message>
        <source>No database file name was given.</source>
        <translation>Es wurde kein Name für die Datenbankdatei angegeben.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ordner „%1“ kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Delete this record?</source>
        <translation>Diesen Eintrag löschen?</translation>
    </message>
    <message>
        <source>Adding up the balances...</source>
        <translation>Kontostände werden addiert...</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Quillary</source>
        <translation>Quillary</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>www</source>
        <translation>www</translation>
    </message>
    <message>
        <source>maker</source>
        <translation>maker</translation>
    </message>
    <message>
        <source>Thanks</source>
        <translation>Danksagung</translation>
    </message>
    <message>
        <source>Application icon:</source>
        <translation>Programmsymbol:</translation>
    </message>
    <message>
        <source>IconCredit</source>
        <translation>IconCredit</translation>
    </message>
    <message>
        <source>Toolbar icons:</source>
        <translation>Symbolleisten-Symbole:</translation>
    </message>
    <message>
        <source>ToolbarCredit</source>
        <translation>ToolbarCredit</translation>
    </message>
    <message>
        <source>Report engine:</source>
        <translation>Berichtsmodul:</translation>
    </message>
    <message>
        <source>ReportCredit</source>
        <translation>ReportCredit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The Quillary team</source>
        <translation>Das Quillary-Team</translation>
    </message>
</context>
<context>
    <name>TfmApproveTransactions</name>
    <message>
        <source>Approve Scheduled Transactions</source>
        <translation>Fällige Buchungen bestätigen</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Due transactions</source>
        <translation>Fällige Buchungen</translation>
    </message>
</context>
<context>
    <name>TfmBackupSetup</name>
    <message>
        <source>Backup Settings</source>
        <translation>Sicherungseinstellungen</translation>
    </message>
    <message>
        <source>Backup location:</source>
        <translation>Speicherort der Sicherung:</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Speicherort der Sicherung</translation>
    </message>
    <message>
        <source>File Name Prefix:</source>
        <translation>Dateinamen-Präfix:</translation>
    </message>
    <message>
        <source>History Copies:</source>
        <translation>Aufbewahrte Sicherungen:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfmBudgets</name>
    <message>
        <source>Budgets</source>
        <translation>Budgets</translation>
    </message>
    <message>
        <source>&amp;Year:</source>
        <translation>&amp;Jahr:</translation>
    </message>
    <message>
        <source>Fill the year with this month</source>
        <translation>Das Jahr mit diesem Monat füllen</translation>
    </message>
    <message>
        <source>Copy the previous year</source>
        <translation>Vorjahr übernehmen</translation>
    </message>
    <message>
        <source>Set from the average of the last %1 months</source>
        <translation>Aus dem Durchschnitt der letzten %1 Monate übernehmen</translation>
    </message>
    <message>
        <source>Set from the average</source>
        <translation>Aus dem Durchschnitt übernehmen</translation>
    </message>
    <message>
        <source>The budgets were not changed.
%1</source>
        <translation>Die Budgets wurden nicht geändert.
%1</translation>
    </message>
    <message>
        <source>Choose a cell of the month whose amounts fill the year.</source>
        <translation>Wählen Sie eine Zelle des Monats, dessen Beträge das Jahr füllen.</translation>
    </message>
</context>
<context>
    <name>TfmCategory</name>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Show the category in colour</source>
        <translation>Kategorie farbig anzeigen</translation>
    </message>
    <message>
        <source>Budget...</source>
        <translation>Budget...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Category name should not be empty;</source>
        <translation>Der Kategoriename darf nicht leer sein.</translation>
    </message>
    <message>
        <source>Category name should not be longer than %1 characters.</source>
        <translation>Der Kategoriename darf höchstens %1 Zeichen lang sein.</translation>
    </message>
    <message>
        <source>Category &quot;%1&quot; already exist. Please use existing category or enter new one.</source>
        <translation>Die Kategorie „%1“ ist bereits vorhanden. Verwenden Sie die vorhandene Kategorie oder geben Sie eine neue ein.</translation>
    </message>
    <message>
        <source>Color group</source>
        <translation>Farbgruppe</translation>
    </message>
</context>
<context>
    <name>TfmDBPassword</name>
    <message>
        <source>Database is protected</source>
        <translation>Datenbank ist geschützt</translation>
    </message>
    <message>
        <source>Please enter the password for your database:</source>
        <translation>Bitte geben Sie das Passwort für Ihre Datenbank ein:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfmException</name>
    <message>
        <source>An Error has occured...</source>
        <translation>Ein Fehler ist aufgetreten...</translation>
    </message>
    <message>
        <source>Error Report:</source>
        <translation>Fehlerbericht:</translation>
    </message>
    <message>
        <source>Additional notes (how to reproduce the issue):</source>
        <translation>Weitere Hinweise (wie sich das Problem nachvollziehen lässt):</translation>
    </message>
    <message>
        <source>Send error report</source>
        <translation>Fehlerbericht senden</translation>
    </message>
    <message>
        <source>We are sorry to admit, but something went wrong in Quillary.

Quillary may continue to work fine after, however, we&apos;d like to investigate this issue and fix the problem. To accomplish this task, we need your help. Can Quillary submit a bug report on your behalf to %1? Also, could you please describe briefly what steps we should take to reproduce this issue?

The report is confidential, and only the information below is included in the report.</source>
        <translation>Es tut uns leid, aber in Quillary ist ein Fehler aufgetreten.

Quillary kann danach möglicherweise normal weiterarbeiten, wir möchten dem Problem aber nachgehen und es beheben. Dazu brauchen wir Ihre Hilfe. Darf Quillary in Ihrem Namen einen Fehlerbericht an %1 senden? Und könnten Sie bitte kurz beschreiben, mit welchen Schritten sich das Problem nachvollziehen lässt?

Der Bericht ist vertraulich und enthält nur die unten angezeigten Informationen.</translation>
    </message>
    <message>
        <source>If you believe there is something wrong with Quillary or you have a suggestion that will improve Quillary, please fill the form below.

Please use the &quot;Error Report&quot; field to describe the issue.

The second field you can use to describe how to reproduce the issue.</source>
        <translation>Wenn Sie glauben, dass mit Quillary etwas nicht stimmt, oder wenn Sie einen Verbesserungsvorschlag haben, füllen Sie bitte das folgende Formular aus.

Beschreiben Sie das Problem bitte im Feld „Fehlerbericht“.

Im zweiten Feld können Sie beschreiben, wie sich das Problem nachvollziehen lässt.</translation>
    </message>
    <message>
        <source>Submit a Bug/Suggestion Report</source>
        <translation>Fehler- oder Verbesserungsbericht senden</translation>
    </message>
    <message>
        <source>Received response from %1:
%2</source>
        <translation>Antwort von %1 erhalten:
%2</translation>
    </message>
    <message>
        <source>Quillary was unable to send the report.
Please send it manually to %1 (copy and paste error into the email message)</source>
        <translation>Quillary konnte den Bericht nicht senden.
Bitte senden Sie ihn selbst an %1 (kopieren Sie den Fehlerbericht in die E-Mail).</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
</context>
<context>
    <name>TfmExport</name>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Transactions of the current period</source>
        <translation>Buchungen des aktuellen Zeitraums</translation>
    </message>
    <message>
        <source>Transactions from a date to a date</source>
        <translation>Buchungen von einem Datum bis zu einem Datum</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Bis:</translation>
    </message>
    <message>
        <source>All transactions of the book</source>
        <translation>Alle Buchungen des Buchs</translation>
    </message>
    <message>
        <source>Category summary of the current period</source>
        <translation>Kategorienübersicht des aktuellen Zeitraums</translation>
    </message>
    <message>
        <source>Budgets of every category (a file of their own)</source>
        <translation>Budgets aller Kategorien (eigene Datei)</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TfmImport</name>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Reading the file</source>
        <translation>Datei wird gelesen</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Trennzeichen:</translation>
    </message>
    <message>
        <source>Text quote:</source>
        <translation>Textbegrenzer:</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Kodierung:</translation>
    </message>
    <message>
        <source>Column titles in row:</source>
        <translation>Spaltentitel in Zeile:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>First data row:</source>
        <translation>Erste Datenzeile:</translation>
    </message>
    <message>
        <source>Dates:</source>
        <translation>Datumsangaben:</translation>
    </message>
    <message>
        <source>Amounts:</source>
        <translation>Beträge:</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Betrag:</translation>
    </message>
    <message>
        <source>Money in:</source>
        <translation>Eingang:</translation>
    </message>
    <message>
        <source>Money out:</source>
        <translation>Ausgang:</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>More notes:</source>
        <translation>Weitere Notiz:</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Kategorie:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Create missing categories</source>
        <translation>Fehlende Kategorien anlegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Comma ( , )</source>
        <translation>Komma ( , )</translation>
    </message>
    <message>
        <source>Semicolon ( ; )</source>
        <translation>Semikolon ( ; )</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Vertical bar ( | )</source>
        <translation>Senkrechter Strich ( | )</translation>
    </message>
    <message>
        <source>Double quote ( &quot; )</source>
        <translation>Anführungszeichen ( &quot; )</translation>
    </message>
    <message>
        <source>Single quote ( &apos; )</source>
        <translation>Apostroph ( &apos; )</translation>
    </message>
    <message>
        <source>Day, month, year</source>
        <translation>Tag, Monat, Jahr</translation>
    </message>
    <message>
        <source>Month, day, year</source>
        <translation>Monat, Tag, Jahr</translation>
    </message>
    <message>
        <source>Year, month, day (ISO)</source>
        <translation>Jahr, Monat, Tag (ISO)</translation>
    </message>
    <message>
        <source>Decimal point (1,234.56)</source>
        <translation>Dezimalpunkt (1,234.56)</translation>
    </message>
    <message>
        <source>Decimal comma (1.234,56)</source>
        <translation>Dezimalkomma (1.234,56)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation>Datei wird gelesen...</translation>
    </message>
    <message>
        <source>%1 rows: %2 ticked to import</source>
        <translation>%1 Zeilen: %2 zum Import angehakt</translation>
    </message>
    <message>
        <source>, %1 already in the book</source>
        <translation>, %1 schon im Buch</translation>
    </message>
    <message>
        <source>, %1 unreadable</source>
        <translation>, %1 unlesbar</translation>
    </message>
    <message>
        <source>Rows of the file</source>
        <translation>Zeilen der Datei</translation>
    </message>
    <message>
        <source>Options of the file:</source>
        <translation>Optionen der Datei:</translation>
    </message>
    <message>
        <source>Notes from:</source>
        <translation>Notiz aus:</translation>
    </message>
    <message>
        <source>Turn signs round</source>
        <translation>Vorzeichen umkehren</translation>
    </message>
    <message>
        <source>Account statements</source>
        <translation>Kontoauszüge</translation>
    </message>
    <message>
        <source>Account statements to import</source>
        <translation>Zu importierende Kontoauszüge</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Satzschreibung</translation>
    </message>
    <message>
        <source>Notes written in capitals only get small letters but for the first</source>
        <translation>Notizen in Großbuchstaben werden bis auf den ersten Buchstaben klein geschrieben</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message>
        <source>Invert selection</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <source>Name - memo</source>
        <translation>Name - Memo</translation>
    </message>
    <message>
        <source>Memo - name</source>
        <translation>Memo - Name</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Name, or memo when there is no name</source>
        <translation>Name, oder Memo, wenn kein Name da ist</translation>
    </message>
    <message>
        <source>, %1 with a suggested category</source>
        <translation>, %1 mit vorgeschlagener Kategorie</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Quillary</source>
        <translation>Quillary</translation>
    </message>
    <message>
        <source>&amp;Transactions</source>
        <translation>&amp;Buchungen</translation>
    </message>
    <message>
        <source>Rec&amp;urring</source>
        <translation>W&amp;iederkehrend</translation>
    </message>
    <message>
        <source>Cate&amp;gories</source>
        <translation>Kate&amp;gorien</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Komprimieren</translation>
    </message>
    <message>
        <source>Restore from backup...</source>
        <translation>Aus Sicherung wiederherstellen...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Change To...</source>
        <translation>Wechseln zu...</translation>
    </message>
    <message>
        <source>Set Password...</source>
        <translation>Passwort festlegen...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Undo Import</source>
        <translation>Import rückgängig machen</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Grid Color</source>
        <translation>Tabellenfarbe</translation>
    </message>
    <message>
        <source>Backup Settings...</source>
        <translation>Sicherungseinstellungen...</translation>
    </message>
    <message>
        <source>Online Help...</source>
        <translation>Online-Hilfe...</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Submit Bug/Suggestion...</source>
        <translation>Fehler/Vorschlag melden...</translation>
    </message>
    <message>
        <source>Check for updates...</source>
        <translation>Nach Updates suchen...</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>Über Quillary</translation>
    </message>
</context>
<context>
    <name>TfmNoDBConnection</name>
    <message>
        <source>Select Database and Connect</source>
        <translation>Datenbank auswählen und verbinden</translation>
    </message>
    <message>
        <source>Currently Quillary is not connected to the database. Please select one of the options:</source>
        <translation>Quillary ist zurzeit mit keiner Datenbank verbunden. Bitte wählen Sie eine der Möglichkeiten:</translation>
    </message>
    <message>
        <source>1. Connect to current database:</source>
        <translation>1. Mit der aktuellen Datenbank verbinden:</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>2. Change Database to another one:</source>
        <translation>2. Zu einer anderen Datenbank wechseln:</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>3. Restore Database from backup:</source>
        <translation>3. Datenbank aus Sicherung wiederherstellen:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>TfmSchedule</name>
    <message>
        <source>Schedule</source>
        <translation>Wiederkehrende Buchung</translation>
    </message>
    <message>
        <source>QFrame#Shape1 { background-color: #00ffff; border: 1px solid #000000; border-radius: 4px; }</source>
        <translation>QFrame#Shape1 { background-color: #00ffff; border: 1px solid #000000; border-radius: 4px; }</translation>
    </message>
    <message>
        <source>&amp;Expense</source>
        <translation>&amp;Ausgabe</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>&amp;Einnahme</translation>
    </message>
    <message>
        <source>Start &amp;Date:</source>
        <translation>Start&amp;datum:</translation>
    </message>
    <message>
        <source>End Date:</source>
        <translation>Enddatum:</translation>
    </message>
    <message>
        <source>Sched&amp;ule:</source>
        <translation>&amp;Intervall:</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Betrag:</translation>
    </message>
    <message>
        <source>Hold until confirmed</source>
        <translation>Bis zur Bestätigung zurückhalten</translation>
    </message>
    <message>
        <source>QLabel#laHint { color: #b00020; }</source>
        <translation>QLabel#laHint { color: #b00020; }</translation>
    </message>
    <message>
        <source>Save &amp;&amp; &amp;Process</source>
        <translation>Speichern &amp;&amp; &amp;verarbeiten</translation>
    </message>
    <message>
        <source>Enabled for schedules until today</source>
        <translation>Nur aktiv, wenn der nächste Termin spätestens heute ist</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The end date is before the start date: this schedule will make no transactions.</source>
        <translation>Das Enddatum liegt vor dem Startdatum: Diese wiederkehrende Buchung erzeugt keine Buchungen.</translation>
    </message>
    <message>
        <source>no end date</source>
        <translation>kein Enddatum</translation>
    </message>
    <message>
        <source>At most %1 characters</source>
        <translation>Höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters; the rest was left out.</source>
        <translation>Eine Notiz enthält höchstens %1 Zeichen; der Rest wurde weggelassen.</translation>
    </message>
    <message>
        <source>The start date was not a date; it is today now.</source>
        <translation>Das Startdatum war kein Datum; es ist jetzt das heutige Datum.</translation>
    </message>
    <message>
        <source>The end date was not a date; the schedule has no end date now.</source>
        <translation>Das Enddatum war kein Datum; die wiederkehrende Buchung hat jetzt kein Enddatum.</translation>
    </message>
</context>
<context>
    <name>TfmSetDBPassword</name>
    <message>
        <source>Set Password</source>
        <translation>Passwort festlegen</translation>
    </message>
    <message>
        <source>Please enter new password for your database (or leave empty to remove existing):</source>
        <translation>Bitte geben Sie ein neues Passwort für Ihre Datenbank ein (oder lassen Sie das Feld leer, um das bestehende zu entfernen):</translation>
    </message>
    <message>
        <source>Please confirm new password:</source>
        <translation>Bitte bestätigen Sie das neue Passwort:</translation>
    </message>
    <message>
        <source>Warning: Please have this password saved in a safe place!</source>
        <translation>Achtung: Bitte bewahren Sie dieses Passwort an einem sicheren Ort auf!</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Festlegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Passwords in both text boxes should match.</source>
        <translation>Die Passwörter in beiden Feldern müssen übereinstimmen.</translation>
    </message>
</context>
<context>
    <name>TfmTransaction</name>
    <message>
        <source>Transaction</source>
        <translation>Buchung</translation>
    </message>
    <message>
        <source>QFrame#Shape1 { background-color: #00ff00; border: 1px solid #000000; border-radius: 4px; }</source>
        <translation>QFrame#Shape1 { background-color: #00ff00; border: 1px solid #000000; border-radius: 4px; }</translation>
    </message>
    <message>
        <source>&amp;Expense</source>
        <translation>&amp;Ausgabe</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>&amp;Einnahme</translation>
    </message>
    <message>
        <source>&amp;Refund</source>
        <translation>E&amp;rstattung</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Kategorie:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Betrag:</translation>
    </message>
    <message>
        <source>QLabel#laHint { color: #b00020; }</source>
        <translation>QLabel#laHint { color: #b00020; }</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>At most %1 characters</source>
        <translation>Höchstens %1 Zeichen</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters; the rest was left out.</source>
        <translation>Eine Notiz enthält höchstens %1 Zeichen; der Rest wurde weggelassen.</translation>
    </message>
</context>
<context>
    <name>TfmWelcome</name>
    <message>
        <source>Welcome to Quillary!</source>
        <translation>Willkommen bei Quillary!</translation>
    </message>
    <message>
        <source>Please choose one of the following options:</source>
        <translation>Bitte wählen Sie eine der folgenden Möglichkeiten:</translation>
    </message>
    <message>
        <source>Create New Database</source>
        <translation>Neue Datenbank erstellen</translation>
    </message>
    <message>
        <source>Use existing Database</source>
        <translation>Vorhandene Datenbank verwenden</translation>
    </message>
    <message>
        <source>Restore Database From Backup</source>
        <translation>Datenbank aus Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Database Location:</source>
        <translation>Speicherort der Datenbank:</translation>
    </message>
    <message>
        <source>Database files (*.mdb)</source>
        <translation>Datenbankdateien (*.mdb)</translation>
    </message>
    <message>
        <source>Database Location</source>
        <translation>Speicherort der Datenbank</translation>
    </message>
    <message>
        <source>Backup Location:</source>
        <translation>Speicherort der Sicherung:</translation>
    </message>
    <message>
        <source>Backup Location</source>
        <translation>Speicherort der Sicherung</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>%1 is a folder. Enter the name of a database file, or choose another location.</source>
        <translation>%1 ist ein Ordner. Geben Sie den Namen einer Datenbankdatei ein oder wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <source>Please enter the location of the database file.</source>
        <translation>Bitte geben Sie den Speicherort der Datenbankdatei ein.</translation>
    </message>
    <message>
        <source>A file already exists at this location. Choose &quot;Use existing Database&quot; to open it, or enter another location.</source>
        <translation>An diesem Ort ist bereits eine Datei vorhanden. Wählen Sie „Vorhandene Datenbank verwenden“, um sie zu öffnen, oder geben Sie einen anderen Ort ein.</translation>
    </message>
    <message>
        <source>There is no database file at this location.</source>
        <translation>An diesem Ort ist keine Datenbankdatei vorhanden.</translation>
    </message>
    <message>
        <source>Please choose an existing backup file.</source>
        <translation>Bitte wählen Sie eine vorhandene Sicherungsdatei.</translation>
    </message>
</context>
<context>
    <name>TransactionTypes</name>
    <message>
        <source>Refund</source>
        <translation>Erstattung</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Einnahme</translation>
    </message>
</context>
<context>
    <name>TransactionsTab</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Eingang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Recur</source>
        <translation>Wiederkehrend</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Include Expected Transactions</source>
        <translation>Erwartete Buchungen einschließen</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Undoing %1...</source>
        <translation>Rückgängig: %1...</translation>
    </message>
    <message>
        <source>Redoing %1...</source>
        <translation>Wiederholen: %1...</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
</context>
</TS>
