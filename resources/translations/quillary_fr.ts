<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ActivityCalendar</name>
    <message>
        <source>%1
Expenses: %2
Income: %3
Expected expenses: %4
Expected income: %5</source>
        <translation>%1
Dépenses : %2
Revenus : %3
Dépenses prévues : %4
Revenus prévus : %5</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendrier</translation>
    </message>
</context>
<context>
    <name>AmountEdit</name>
    <message>
        <source>An amount, or a sum to work out such as %1+3</source>
        <translation>Un montant, ou un calcul à effectuer, par exemple %1+3</translation>
    </message>
</context>
<context>
    <name>AmountExpression</name>
    <message>
        <source>&quot;%1&quot; divides by zero.</source>
        <translation>« %1 » divise par zéro.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for an amount. %2</source>
        <translation>« %1 » est trop grand pour un montant. %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount. Type a number such as %2, or a sum such as %3.</source>
        <translation>« %1 » n&apos;est pas un montant. Saisissez un nombre, par exemple %2, ou un calcul, par exemple %3.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>The disk is full.</source>
        <translation>Le disque est plein.</translation>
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
        <translation>Valider %1</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Ajouter %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message>
        <source>Set Category of %1</source>
        <translation>Reclasser %1</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Modifier %1</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Changer %1</translation>
    </message>
</context>
<context>
    <name>BudgetCsv</name>
    <message>
        <source>This is no budgets file: its first line is not &quot;%1&quot;.</source>
        <translation>Ce n&apos;est pas un fichier de budgets : sa première ligne n&apos;est pas « %1 ».</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>a quote is not closed</source>
        <translation>un guillemet n&apos;est pas fermé</translation>
    </message>
    <message>
        <source>it has %1 fields instead of 4</source>
        <translation>elle a %1 champs au lieu de 4</translation>
    </message>
    <message>
        <source>the type &quot;%1&quot; is neither Expense nor Income</source>
        <translation>le type « %1 » n&apos;est ni « Expense » ni « Income »</translation>
    </message>
    <message>
        <source>the book has no %1 category &quot;%2&quot;</source>
        <translation>le livre de comptes n&apos;a pas de catégorie de %1 « %2 »</translation>
    </message>
    <message>
        <source>income</source>
        <translation>revenus</translation>
    </message>
    <message>
        <source>expense</source>
        <translation>dépenses</translation>
    </message>
    <message>
        <source>the month &quot;%1&quot; is neither YYYY-MM nor &quot;%2&quot;</source>
        <translation>le mois « %1 » n&apos;est ni au format YYYY-MM ni « %2 »</translation>
    </message>
    <message>
        <source>the amount &quot;%1&quot; is no number (or beyond the largest amount)</source>
        <translation>le montant « %1 » n&apos;est pas un nombre (ou dépasse le montant maximal)</translation>
    </message>
    <message>
        <source>the amount %1 is negative; a budget is never below 0</source>
        <translation>le montant %1 est négatif ; un budget n&apos;est jamais inférieur à 0</translation>
    </message>
    <message>
        <source>The export was not made: the budget of &quot;%1&quot; for %2 holds an amount that cannot be read.</source>
        <translation>L&apos;exportation n&apos;a pas été faite : le budget de « %1 » pour %2 contient un montant illisible.</translation>
    </message>
</context>
<context>
    <name>BudgetGridModel</name>
    <message>
        <source>A budget cannot be negative: &quot;%1&quot;.</source>
        <translation>Un budget ne peut pas être négatif : « %1 ».</translation>
    </message>
    <message>
        <source>The budget was not stored.
%1</source>
        <translation>Le budget n&apos;a pas été enregistré.
%1</translation>
    </message>
    <message>
        <source>Choose the cell of a category&apos;s amount where the pasted block begins.</source>
        <translation>Choisissez la cellule de montant d&apos;une catégorie où commence le bloc collé.</translation>
    </message>
    <message>
        <source>The pasted block has %1 rows and %2 columns, but from the chosen cell the grid has room for %3 rows and %4 columns of amounts. Nothing was pasted.</source>
        <translation>Le bloc collé compte %1 lignes et %2 colonnes, mais à partir de la cellule choisie la grille n&apos;a de place que pour %3 lignes et %4 colonnes de montants. Rien n&apos;a été collé.</translation>
    </message>
    <message>
        <source>Row %1, column %2 of the pasted block is no amount. Nothing was pasted.
%3</source>
        <translation>Ligne %1, colonne %2 du bloc collé : ce n&apos;est pas un montant. Rien n&apos;a été collé.
%3</translation>
    </message>
    <message>
        <source>The every-month amount</source>
        <translation>Le montant de tous les mois</translation>
    </message>
    <message>
        <source>Total expenses</source>
        <translation>Total des dépenses</translation>
    </message>
    <message>
        <source>Total income</source>
        <translation>Total des revenus</translation>
    </message>
    <message>
        <source>Every month</source>
        <translation>Tous les mois</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
</context>
<context>
    <name>Budgets</name>
    <message>
        <source>There is no category %1 to take a budget.</source>
        <translation>Il n&apos;existe aucune catégorie %1 pouvant recevoir un budget.</translation>
    </message>
    <message>
        <source>A budget cannot be negative (%1).</source>
        <translation>Un budget ne peut pas être négatif (%1).</translation>
    </message>
    <message>
        <source>This book cannot hold budgets: it could not be brought up to date (is it read-only?).</source>
        <translation>Ce livre de comptes ne peut pas contenir de budgets : il n&apos;a pas pu être mis à jour (est-il en lecture seule ?).</translation>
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
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Set Category</source>
        <translation>Changer de catégorie</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Nb</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Dépense</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Revenu</translation>
    </message>
    <message>
        <source>This category does not exist.
<byte value="xd"/>Try to set existing category for transactions below</source>
        <translation>Cette catégorie n&apos;existe pas.
<byte value="xd"/>Attribuez une catégorie existante aux opérations ci-dessous</translation>
    </message>
    <message>
        <source>There are transactions assigned to this category. Please reassign them to another category or delete.</source>
        <translation>Des opérations sont affectées à cette catégorie. Affectez-les à une autre catégorie ou supprimez-les.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; category?</source>
        <translation>Supprimer la catégorie « %1 » ?</translation>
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
        <translation>Inconnue</translation>
    </message>
    <message>
        <source>Add new...</source>
        <translation>Nouvelle catégorie...</translation>
    </message>
</context>
<context>
    <name>CategoryChart</name>
    <message>
        <source>Six months of the category</source>
        <translation>Six mois de la catégorie</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
</context>
<context>
    <name>ChangeJournal</name>
    <message>
        <source>Transaction</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>transactions</source>
        <translation>opérations</translation>
    </message>
    <message>
        <source>Recurring Transaction</source>
        <translation>Opération récurrente</translation>
    </message>
    <message>
        <source>Recurring Transactions</source>
        <translation>Opérations récurrentes</translation>
    </message>
    <message>
        <source>recurring transactions</source>
        <translation>opérations récurrentes</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>catégories</translation>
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
        <translation>lignes de budget</translation>
    </message>
    <message>
        <source>The book was opened again since; this step no longer applies to it.</source>
        <translation>Le livre de comptes a été rouvert entre-temps ; cette étape ne s&apos;applique plus.</translation>
    </message>
    <message>
        <source>The step was cancelled. Nothing was changed.</source>
        <translation>L&apos;étape a été interrompue. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be undone: one of its %2 was changed or deleted since, perhaps by another program. Nothing was changed.</source>
        <translation>L&apos;action « %1 » ne peut pas être annulée : une de ses %2 a été modifiée ou supprimée entre-temps, peut-être par un autre programme. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be redone: one of its %2 was changed or deleted since, perhaps by another program. Nothing was changed.</source>
        <translation>L&apos;action « %1 » ne peut pas être rétablie : une de ses %2 a été modifiée ou supprimée entre-temps, peut-être par un autre programme. Rien n&apos;a été modifié.</translation>
    </message>
</context>
<context>
    <name>ChmHelpSystem</name>
    <message>
        <source>The help file %1 was not found.</source>
        <translation>Le fichier d&apos;aide %1 est introuvable.</translation>
    </message>
    <message>
        <source>The help file %1 cannot be opened.</source>
        <translation>Impossible d&apos;ouvrir le fichier d&apos;aide %1.</translation>
    </message>
    <message>
        <source>The help file has no topic for context number %1.</source>
        <translation>Le fichier d&apos;aide ne contient aucune rubrique pour le numéro de contexte %1.</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>The export was not made: the transaction of %1 &quot;%2&quot;</source>
        <translation>L&apos;exportation n&apos;a pas été faite : l&apos;opération du %1 « %2 »</translation>
    </message>
    <message>
        <source>%1 holds an amount beyond the largest one. %2</source>
        <translation>%1 contient un montant supérieur au maximum autorisé. %2</translation>
    </message>
    <message>
        <source>%1 holds an amount that is no number.</source>
        <translation>%1 contient un montant qui n&apos;est pas un nombre.</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>The amount for &quot;%1&quot; is too large. %2</source>
        <translation>Le montant de « %1 » est trop grand. %2</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The file &quot;%1&quot; could not be created</source>
        <translation>Impossible de créer le fichier « %1 »</translation>
    </message>
    <message>
        <source>The copy &quot;%1&quot; is incomplete.</source>
        <translation>La copie « %1 » est incomplète.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be copied</source>
        <translation>Impossible de copier le fichier de base de données « %1 »</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; could not be replaced</source>
        <translation>Impossible de remplacer le fichier de base de données « %1 »</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier de base de données « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is protected by a password.</source>
        <translation>La base de données « %1 » est protégée par un mot de passe.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be read.</source>
        <translation>Impossible de lire le fichier de base de données « %1 ».</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be written: the file or its folder is read-only.</source>
        <translation>Impossible d&apos;écrire le fichier de base de données « %1 » : le fichier ou son dossier est en lecture seule.</translation>
    </message>
    <message>
        <source>The password for &quot;%1&quot; is wrong.</source>
        <translation>Le mot de passe de « %1 » est incorrect.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; is damaged: it is shorter than it should be.</source>
        <translation>Le fichier de base de données « %1 » est endommagé : il est plus court qu&apos;il ne devrait.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be written: it is read-only.</source>
        <translation>Impossible d&apos;écrire le fichier de base de données « %1 » : il est en lecture seule.</translation>
    </message>
    <message>
        <source>The database is not open.</source>
        <translation>La base de données n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; exists already.</source>
        <translation>Le fichier « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>The database file &quot;%1&quot; cannot be created: %2</source>
        <translation>Impossible de créer le fichier de base de données « %1 » : %2</translation>
    </message>
    <message>
        <source>The database cannot be copied onto itself (&quot;%1&quot;).</source>
        <translation>Impossible de copier la base de données sur elle-même (« %1 »).</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is damaged: %2</source>
        <translation>La base de données « %1 » est endommagée : %2</translation>
    </message>
    <message>
        <source>The password was changed, but the database &quot;%1&quot; does not open with it (%2). The previous file is kept as &quot;%3&quot;.</source>
        <translation>Le mot de passe a été changé, mais la base de données « %1 » ne s&apos;ouvre pas avec lui (%2). L&apos;ancien fichier est conservé sous le nom « %3 ».</translation>
    </message>
    <message>
        <source>The password could not be changed: %1 The old password still works.</source>
        <translation>Le mot de passe n&apos;a pas pu être changé : %1 L&apos;ancien mot de passe reste valable.</translation>
    </message>
    <message>
        <source>The text for &quot;%1&quot; is too long: at most %2 characters are allowed.</source>
        <translation>Le texte de « %1 » est trop long : %2 caractères au maximum sont autorisés.</translation>
    </message>
    <message>
        <source>Rows cannot be added to this list.</source>
        <translation>Impossible d&apos;ajouter des lignes à cette liste.</translation>
    </message>
    <message>
        <source>There is no row to edit.</source>
        <translation>Il n&apos;y a aucune ligne à modifier.</translation>
    </message>
    <message>
        <source>This list cannot be edited.</source>
        <translation>Cette liste ne peut pas être modifiée.</translation>
    </message>
    <message>
        <source>The row could not be saved: it no longer exists in the database.</source>
        <translation>Impossible d&apos;enregistrer la ligne : elle n&apos;existe plus dans la base de données.</translation>
    </message>
    <message>
        <source>There is no row to delete.</source>
        <translation>Il n&apos;y a aucune ligne à supprimer.</translation>
    </message>
    <message>
        <source>Rows cannot be deleted from this list.</source>
        <translation>Impossible de supprimer des lignes de cette liste.</translation>
    </message>
    <message>
        <source>The disk is full: the change could not be written.</source>
        <translation>Le disque est plein : la modification n&apos;a pas pu être écrite.</translation>
    </message>
    <message>
        <source>The database refused the change: %1</source>
        <translation>La base de données a refusé la modification : %1</translation>
    </message>
    <message>
        <source>The database file is in use by another program. Close it there and try again.</source>
        <translation>Le fichier de base de données est utilisé par un autre programme. Fermez-le dans ce programme et réessayez.</translation>
    </message>
    <message>
        <source>The database file cannot be written: it or its folder is read-only.</source>
        <translation>Impossible d&apos;écrire le fichier de base de données : le fichier ou son dossier est en lecture seule.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1).</source>
        <translation>Le fichier de base de données est endommagé (%1).</translation>
    </message>
    <message>
        <source>The file is not a database, or the password is wrong.</source>
        <translation>Le fichier n&apos;est pas une base de données, ou le mot de passe est incorrect.</translation>
    </message>
    <message>
        <source>The database file could not be read or written (%1).</source>
        <translation>Impossible de lire ou d&apos;écrire le fichier de base de données (%1).</translation>
    </message>
    <message>
        <source>The database file cannot be opened (%1).</source>
        <translation>Impossible d&apos;ouvrir le fichier de base de données (%1).</translation>
    </message>
    <message>
        <source>The database was closed before the change was stored.</source>
        <translation>La base de données a été fermée avant l&apos;enregistrement de la modification.</translation>
    </message>
</context>
<context>
    <name>DatabaseMenu</name>
    <message>
        <source>MDB files (*.mdb)</source>
        <translation>Fichiers MDB (*.mdb)</translation>
    </message>
    <message>
        <source>The database was restored from selected source. Previous database is moved to the Trash.</source>
        <translation>La base de données a été restaurée depuis la source choisie. L&apos;ancienne base de données a été placée dans la corbeille.</translation>
    </message>
    <message>
        <source>The database was restored from selected source. %1</source>
        <translation>La base de données a été restaurée depuis la source choisie. %1</translation>
    </message>
    <message>
        <source>The database was not restored. %1</source>
        <translation>La base de données n&apos;a pas été restaurée. %1</translation>
    </message>
    <message>
        <source>The application has switched to selected source.</source>
        <translation>L&apos;application utilise maintenant la source choisie.</translation>
    </message>
    <message>
        <source>The backup for your database is complete.</source>
        <translation>La sauvegarde de votre base de données est terminée.</translation>
    </message>
    <message>
        <source>The database is compacted.</source>
        <translation>La base de données a été compactée.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>The database was saved to the new location.</source>
        <translation>La base de données a été enregistrée au nouvel emplacement.</translation>
    </message>
    <message>
        <source>New password has been set for current database.</source>
        <translation>Le nouveau mot de passe a été défini pour la base de données actuelle.</translation>
    </message>
</context>
<context>
    <name>DateEdit</name>
    <message>
        <source>Choose the date from a calendar (Alt+Down)</source>
        <translation>Choisir la date dans un calendrier (Alt+Bas)</translation>
    </message>
</context>
<context>
    <name>ExpectedRowsSource</name>
    <message>
        <source>(expected)</source>
        <translation>(prévue)</translation>
    </message>
    <message>
        <source>%1 (expected)</source>
        <translation>%1 (prévue)</translation>
    </message>
</context>
<context>
    <name>GridCommands</name>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Delete selected transaction(s)?</source>
        <translation>Supprimer la ou les opérations sélectionnées ?</translation>
    </message>
    <message>
        <source>Change Background</source>
        <translation>Changer le fond</translation>
    </message>
    <message>
        <source>MMMM, yyyy</source>
        <comment>the month of a printed report, as a date format</comment>
        <translation>MMMM yyyy</translation>
    </message>
    <message>
        <source>%1, search for &quot;%2&quot;</source>
        <comment>a printed report&apos;s period and the search text</comment>
        <translation>%1, recherche « %2 »</translation>
    </message>
    <message>
        <source>Preparing &quot;%1&quot;...</source>
        <translation>Préparation de « %1 »...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Recurring transactions</source>
        <translation>Opérations récurrentes</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Transactions of the category</source>
        <translation>Opérations de la catégorie</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Page not found&lt;/h2&gt;&lt;p&gt;The help file has no page named &amp;ldquo;%1&amp;rdquo;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Page introuvable&lt;/h2&gt;&lt;p&gt;Le fichier d&apos;aide ne contient aucune page nommée &amp;laquo;&amp;nbsp;%1&amp;nbsp;&amp;raquo;.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Quillary Help</source>
        <translation>Aide de Quillary</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Type the keyword to find</source>
        <translation>Saisissez le mot-clé à rechercher</translation>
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
        <translation>Le fichier « %1 » n&apos;a pas été écrit : %2</translation>
    </message>
    <message>
        <source>day-month-year</source>
        <translation>jour-mois-année</translation>
    </message>
    <message>
        <source>month-day-year</source>
        <translation>mois-jour-année</translation>
    </message>
    <message>
        <source>year-month-day</source>
        <translation>année-mois-jour</translation>
    </message>
    <message>
        <source>%1: a quoted field is not closed.</source>
        <translation>%1 : un champ entre guillemets n&apos;est pas fermé.</translation>
    </message>
    <message>
        <source>%1: only %2 of %3 fields.</source>
        <translation>%1 : seulement %2 champs sur %3.</translation>
    </message>
    <message>
        <source>%1: the date &quot;%2&quot; cannot be read as %3.</source>
        <translation>%1 : la date « %2 » ne peut pas être lue au format %3.</translation>
    </message>
    <message>
        <source>%1: the amount &quot;%2&quot; is not a number.</source>
        <translation>%1 : le montant « %2 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>%1: the amount is empty.</source>
        <translation>%1 : le montant est vide.</translation>
    </message>
    <message>
        <source>Choose the column that holds the date.</source>
        <translation>Choisissez la colonne qui contient la date.</translation>
    </message>
    <message>
        <source>Choose the column that holds the amount.</source>
        <translation>Choisissez la colonne qui contient le montant.</translation>
    </message>
    <message>
        <source>The file holds no rows to import.</source>
        <translation>Le fichier ne contient aucune ligne à importer.</translation>
    </message>
    <message>
        <source>No row of the file can be read. %1</source>
        <translation>Aucune ligne du fichier n&apos;est lisible. %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>Line %1 holds more than %2 values, the most the import reads in one row: the file is no bank statement it can read.</source>
        <translation>La ligne %1 contient plus de %2 valeurs, le maximum que l&apos;importation accepte par ligne : ce fichier n&apos;est pas un relevé bancaire lisible.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be read: %2</source>
        <translation>Impossible de lire le fichier « %1 » : %2</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is empty.</source>
        <translation>Le fichier « %1 » est vide.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a text file: line %2 holds a zero byte.</source>
        <translation>Le fichier « %1 » n&apos;est pas un fichier texte : la ligne %2 contient un octet nul.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds %2 MB; the import reads files of at most %3 MB.</source>
        <translation>Le fichier « %1 » fait %2 Mo ; l&apos;importation accepte des fichiers de %3 Mo au maximum.</translation>
    </message>
    <message>
        <source>The file holds more than %1 rows, the most one import reads. Split it into smaller files.</source>
        <translation>Le fichier contient plus de %1 lignes, le maximum qu&apos;une importation accepte. Divisez-le en fichiers plus petits.</translation>
    </message>
    <message>
        <source>Line %1 holds a value longer than %2 characters, the longest the import reads: the file is no bank statement it can read.</source>
        <translation>La ligne %1 contient une valeur de plus de %2 caractères, la longueur maximale que l&apos;importation accepte : ce fichier n&apos;est pas un relevé bancaire lisible.</translation>
    </message>
    <message>
        <source>The file was not read to its end: the reading was cancelled. Change an option to read it again.</source>
        <translation>Le fichier n&apos;a pas été lu jusqu&apos;au bout : la lecture a été interrompue. Modifiez une option pour le relire.</translation>
    </message>
    <message>
        <source>Unreadable: %1</source>
        <translation>Illisible : %1</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doublon</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Notes shortened</source>
        <translation>Notes raccourcies</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Montant</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>The import was not taken back: the imported transaction of %1 &quot;%2&quot; was changed or deleted since.</source>
        <translation>L&apos;importation n&apos;a pas été annulée : l&apos;opération importée du %1 « %2 » a été modifiée ou supprimée entre-temps.</translation>
    </message>
    <message>
        <source>The import was not taken back: the category &quot;%1&quot; it created was changed or is used since.</source>
        <translation>L&apos;importation n&apos;a pas été annulée : la catégorie « %1 » qu&apos;elle a créée a été modifiée ou utilisée entre-temps.</translation>
    </message>
    <message>
        <source>%1: DTPOSTED is missing.</source>
        <translation>%1 : DTPOSTED est absent.</translation>
    </message>
    <message>
        <source>%1: DTPOSTED &quot;%2&quot; is not a date.</source>
        <translation>%1 : DTPOSTED « %2 » n&apos;est pas une date.</translation>
    </message>
    <message>
        <source>%1: TRNAMT is missing.</source>
        <translation>%1 : TRNAMT est absent.</translation>
    </message>
    <message>
        <source>%1: TRNAMT &quot;%2&quot; is not a number.</source>
        <translation>%1 : TRNAMT « %2 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>The file is not an OFX statement: it has no OFX header and no &lt;OFX&gt; element.</source>
        <translation>Le fichier n&apos;est pas un relevé OFX : il ne contient ni en-tête OFX ni élément &lt;OFX&gt;.</translation>
    </message>
    <message>
        <source>The OFX file is cut off inside a tag on line %1.</source>
        <translation>Le fichier OFX est tronqué au milieu d&apos;une balise à la ligne %1.</translation>
    </message>
    <message>
        <source>The OFX file is damaged: STMTTRN %1 (line %2) is not closed before the next one on line %3.</source>
        <translation>Le fichier OFX est endommagé : STMTTRN %1 (ligne %2) n&apos;est pas fermé avant le suivant, à la ligne %3.</translation>
    </message>
    <message>
        <source>The OFX file is cut off: STMTTRN %1 (line %2) is not closed; the file ends on line %3.</source>
        <translation>Le fichier OFX est tronqué : STMTTRN %1 (ligne %2) n&apos;est pas fermé ; le fichier se termine à la ligne %3.</translation>
    </message>
    <message>
        <source>The file is not an OFX statement: it has no &lt;OFX&gt; element.</source>
        <translation>Le fichier n&apos;est pas un relevé OFX : il ne contient pas d&apos;élément &lt;OFX&gt;.</translation>
    </message>
    <message>
        <source>The OFX file is cut off: the element OFX is not closed; the file ends on line %1.</source>
        <translation>Le fichier OFX est tronqué : l&apos;élément OFX n&apos;est pas fermé ; le fichier se termine à la ligne %1.</translation>
    </message>
    <message>
        <source>The OFX file holds no statement transactions (STMTTRN).</source>
        <translation>Le fichier OFX ne contient aucune opération de relevé (STMTTRN).</translation>
    </message>
    <message>
        <source>No statement transaction of the file can be read. %1</source>
        <translation>Aucune opération du relevé n&apos;est lisible dans ce fichier. %1</translation>
    </message>
    <message>
        <source>%1: the entry has no date (D).</source>
        <translation>%1 : l&apos;entrée n&apos;a pas de date (D).</translation>
    </message>
    <message>
        <source>%1: the date &quot;%2&quot; cannot be read.</source>
        <translation>%1 : la date « %2 » est illisible.</translation>
    </message>
    <message>
        <source>%1: the entry has no amount (T).</source>
        <translation>%1 : l&apos;entrée n&apos;a pas de montant (T).</translation>
    </message>
    <message>
        <source>The file is not a QIF file: it does not start with a !Type line.</source>
        <translation>Le fichier n&apos;est pas un fichier QIF : il ne commence pas par une ligne !Type.</translation>
    </message>
    <message>
        <source>The QIF file holds no bank or cash entries.</source>
        <translation>Le fichier QIF ne contient aucune entrée bancaire ni d&apos;espèces.</translation>
    </message>
    <message>
        <source>No entry of the file can be read. %1</source>
        <translation>Aucune entrée du fichier n&apos;est lisible. %1</translation>
    </message>
    <message>
        <source>STMTTRN %1 (line %2)</source>
        <translation>STMTTRN %1 (ligne %2)</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>Suggested: %1</source>
        <translation>Suggérée : %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>The OFX file is cut off inside a CDATA section or a comment that starts on line %1.</source>
        <translation>Le fichier OFX s’arrête dans une section CDATA ou un commentaire qui commence à la ligne %1.</translation>
    </message>
    <message>
        <source>%1: the split on line %2 has no amount ($).</source>
        <translation>%1 : la ventilation de la ligne %2 n’a pas de montant ($).</translation>
    </message>
    <message>
        <source>%1: the split amount &quot;%2&quot; on line %3 is not a number.</source>
        <translation>%1 : le montant ventilé « %2 » de la ligne %3 n’est pas un nombre.</translation>
    </message>
    <message>
        <source>%1: the split amount &quot;%2&quot; on line %3 is too large. %4</source>
        <translation>%1 : le montant ventilé « %2 » de la ligne %3 est trop grand. %4</translation>
    </message>
    <message>
        <source>%1: the splits add up to %2, not to the entry&apos;s total %3.</source>
        <translation>%1 : les ventilations font %2, et non le total de l’écriture %3.</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Compte courant</translation>
    </message>
    <message>
        <source>Savings</source>
        <translation>Épargne</translation>
    </message>
    <message>
        <source>Money market</source>
        <translation>Marché monétaire</translation>
    </message>
    <message>
        <source>Credit line</source>
        <translation>Ligne de crédit</translation>
    </message>
    <message>
        <source>Deposit</source>
        <translation>Dépôt</translation>
    </message>
    <message>
        <source>Credit card</source>
        <translation>Carte de crédit</translation>
    </message>
    <message>
        <source>Investment</source>
        <translation>Placements</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 ligne</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>%1 (%2 to %3): %4</source>
        <translation>%1 (du %2 au %3) : %4</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
</context>
<context>
    <name>ImportExport</name>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Bank statements (*.csv *.txt *.qif *.ofx *.qfx);;All files (*)</source>
        <translation>Relevés bancaires (*.csv *.txt *.qif *.ofx *.qfx);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Reading &quot;%1&quot;...</source>
        <translation>Lecture de « %1 »...</translation>
    </message>
    <message>
        <source>Importing transactions...</source>
        <translation>Importation des opérations...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The import was cancelled. Nothing was stored.</source>
        <translation>L&apos;importation a été interrompue. Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>%1 transactions were imported.</source>
        <translation>%1 opérations ont été importées.</translation>
    </message>
    <message>
        <source>Take back the last import (%1 transactions)?</source>
        <translation>Annuler la dernière importation (%1 opérations) ?</translation>
    </message>
    <message>
        <source>Taking the import back...</source>
        <translation>Annulation de l&apos;importation...</translation>
    </message>
    <message>
        <source>The import was taken back.</source>
        <translation>L&apos;importation a été annulée.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>The export was not saved. %1</source>
        <translation>L&apos;exportation n&apos;a pas été enregistrée. %1</translation>
    </message>
    <message>
        <source>The budgets file &quot;%1&quot; is too large to be a budgets file.</source>
        <translation>Le fichier « %1 » est trop volumineux pour être un fichier de budgets.</translation>
    </message>
    <message>
        <source>%1 lines cannot be read and are left out:</source>
        <translation>%1 lignes sont illisibles et ont été ignorées :</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>The budgets file holds no budget that can be stored.</source>
        <translation>Le fichier de budgets ne contient aucun budget pouvant être enregistré.</translation>
    </message>
    <message>
        <source>Store %1 budget amounts from &quot;%2&quot;? Budgets the file does not name stay as they are.</source>
        <translation>Enregistrer %1 montants de budget depuis « %2 » ? Les budgets que le fichier ne mentionne pas restent inchangés.</translation>
    </message>
    <message>
        <source>Import Budgets</source>
        <translation>Importer des budgets</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a budgets file: import it on its own.</source>
        <translation>« %1 » est un fichier de budgets : importez-le seul.</translation>
    </message>
    <message>
        <source>These files are left out of the import:
%1</source>
        <translation>Ces fichiers sont laissés de côté dans l’importation :
%1</translation>
    </message>
</context>
<context>
    <name>ImportPreview</name>
    <message>
        <source>%1: the amount is too large. %2</source>
        <translation>%1 : le montant est trop grand. %2</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>The language could not be stored: %1</source>
        <translation>Impossible d&apos;enregistrer la langue : %1</translation>
    </message>
    <message>
        <source>The new language is used from the next start of Quillary.</source>
        <translation>La nouvelle langue sera utilisée au prochain démarrage de Quillary.</translation>
    </message>
</context>
<context>
    <name>ListFields</name>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Périodicité</translation>
    </message>
    <message>
        <source>Next Date</source>
        <translation>Prochaine date</translation>
    </message>
    <message>
        <source>End Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>Maintenance</name>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>Impossible de lire %1 : %2.</translation>
    </message>
    <message>
        <source>%1 cannot be created: %2.</source>
        <translation>Impossible de créer %1 : %2.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2.</source>
        <translation>Impossible d&apos;écrire %1 : %2.</translation>
    </message>
    <message>
        <source>No database file name was given.</source>
        <translation>Aucun nom de fichier de base de données n&apos;a été indiqué.</translation>
    </message>
    <message>
        <source>No backup file was chosen.</source>
        <translation>Aucun fichier de sauvegarde n&apos;a été choisi.</translation>
    </message>
    <message>
        <source>The backup file %1 does not exist.</source>
        <translation>Le fichier de sauvegarde %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>%1 is a temporary file of Quillary&apos;s. Copy it to another name and restore from that copy.</source>
        <translation>%1 est un fichier temporaire de Quillary. Copiez-le sous un autre nom et restaurez à partir de cette copie.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a database file.</source>
        <translation>%1 est un dossier, pas un fichier de base de données.</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>%1 was left in the middle of a change (%2 is beside it). Open it once with Quillary so that the change is rolled back, then restore again.</source>
        <translation>%1 a été laissé au milieu d&apos;une modification (%2 se trouve à côté). Ouvrez-le une fois avec Quillary pour que la modification soit annulée, puis relancez la restauration.</translation>
    </message>
    <message>
        <source>%1, left by an earlier restore or compaction, cannot be moved to the Trash. Move it away, then restore again.</source>
        <translation>%1, laissé par une restauration ou un compactage précédent, ne peut pas être placé dans la corbeille. Déplacez-le ailleurs, puis relancez la restauration.</translation>
    </message>
    <message>
        <source>The backup could not be copied: %1</source>
        <translation>Impossible de copier la sauvegarde : %1</translation>
    </message>
    <message>
        <source>The current database could not be kept: %1</source>
        <translation>Impossible de conserver la base de données actuelle : %1</translation>
    </message>
    <message>
        <source>%1 cannot be replaced: %2.</source>
        <translation>Impossible de remplacer %1 : %2.</translation>
    </message>
    <message>
        <source>The previous database could not be moved to the Trash; it is kept as %1.</source>
        <translation>L&apos;ancienne base de données n&apos;a pas pu être placée dans la corbeille ; elle est conservée sous le nom %1.</translation>
    </message>
    <message>
        <source>Copying the database...</source>
        <translation>Copie de la base de données...</translation>
    </message>
    <message>
        <source>The backup folder %1 cannot be created.</source>
        <translation>Impossible de créer le dossier de sauvegarde %1.</translation>
    </message>
    <message>
        <source>%1, left by an earlier restore or compaction, cannot be moved to the Trash. Move it away, then compact again.</source>
        <translation>%1, laissé par une restauration ou un compactage précédent, ne peut pas être placé dans la corbeille. Déplacez-le ailleurs, puis relancez le compactage.</translation>
    </message>
    <message>
        <source>The database was not compacted: %1</source>
        <translation>La base de données n&apos;a pas été compactée : %1</translation>
    </message>
    <message>
        <source>%1 is not a Quillary database.</source>
        <translation>%1 n&apos;est pas une base de données Quillary.</translation>
    </message>
    <message>
        <source>The password is wrong, or %1 is not a Quillary database.</source>
        <translation>Le mot de passe est incorrect, ou %1 n&apos;est pas une base de données Quillary.</translation>
    </message>
    <message>
        <source>No password was given for %1.</source>
        <translation>Aucun mot de passe n&apos;a été indiqué pour %1.</translation>
    </message>
    <message>
        <source>%1 is the database in use. Choose another file name.</source>
        <translation>%1 est la base de données en cours d&apos;utilisation. Choisissez un autre nom de fichier.</translation>
    </message>
    <message>
        <source>Saving the database...</source>
        <translation>Enregistrement de la base de données...</translation>
    </message>
    <message>
        <source>Setting the password...</source>
        <translation>Définition du mot de passe...</translation>
    </message>
</context>
<context>
    <name>Money</name>
    <message>
        <source>An amount can be at most %1.</source>
        <translation>Un montant ne peut pas dépasser %1.</translation>
    </message>
</context>
<context>
    <name>NotesFill</name>
    <message>
        <source>Category and amount from the earlier &apos;%1&apos; entry</source>
        <translation>Catégorie et montant repris de l’écriture précédente « %1 »</translation>
    </message>
    <message>
        <source>Category and amount from %1 earlier &apos;%2&apos; entries</source>
        <translation>Catégorie et montant repris de %1 écritures précédentes « %2 »</translation>
    </message>
    <message>
        <source>Category from the earlier &apos;%1&apos; entry</source>
        <translation>Catégorie reprise de l’écriture précédente « %1 »</translation>
    </message>
    <message>
        <source>Category from %1 earlier &apos;%2&apos; entries</source>
        <translation>Catégorie reprise de %1 écritures précédentes « %2 »</translation>
    </message>
    <message>
        <source>Amount from the earlier &apos;%1&apos; entry</source>
        <translation>Montant repris de l’écriture précédente « %1 »</translation>
    </message>
    <message>
        <source>Amount from %1 earlier &apos;%2&apos; entries</source>
        <translation>Montant repris de %1 écritures précédentes « %2 »</translation>
    </message>
</context>
<context>
    <name>OverviewChart</name>
    <message>
        <source>Income</source>
        <translation>Revenus</translation>
    </message>
    <message>
        <source>Expenses</source>
        <translation>Dépenses</translation>
    </message>
    <message>
        <source>Net Income</source>
        <translation>Revenu net</translation>
    </message>
    <message>
        <source>Running Total</source>
        <translation>Solde cumulé</translation>
    </message>
    <message>
        <source>Budgeted Expenses</source>
        <translation>Dépenses budgétées</translation>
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
%2 : %3</translation>
    </message>
    <message>
        <source>Overview of the months</source>
        <translation>Synthèse des mois</translation>
    </message>
    <message>
        <source>Expected Income</source>
        <translation>Revenus prévus</translation>
    </message>
    <message>
        <source>Expected Expenses</source>
        <translation>Dépenses prévues</translation>
    </message>
    <message>
        <source>Projected Balance</source>
        <translation>Solde prévisionnel</translation>
    </message>
    <message>
        <source>Lowest Balance</source>
        <translation>Solde le plus bas</translation>
    </message>
    <message>
        <source>%1: expected income %2, expected expenses %3</source>
        <translation>%1 : revenus prévus %2, dépenses prévues %3</translation>
    </message>
    <message>
        <source>%1: income %2, expenses %3, net income %4, running total %5</source>
        <translation>%1 : revenus %2, dépenses %3, revenu net %4, solde cumulé %5</translation>
    </message>
    <message>
        <source>, projected balance %1</source>
        <translation>, solde prévisionnel %1</translation>
    </message>
    <message>
        <source>, budgeted expenses %1</source>
        <translation>, dépenses budgétées %1</translation>
    </message>
</context>
<context>
    <name>OverviewTab</name>
    <message>
        <source>Projected Balance: %1</source>
        <translation>Solde prévisionnel : %1</translation>
    </message>
    <message>
        <source>Lowest: %1 on %2</source>
        <translation>Point bas : %1 le %2</translation>
    </message>
    <message>
        <source>budget beyond the schedules</source>
        <translation>budget au-delà des opérations récurrentes</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>et %n autre</numerusform>
            <numerusform>et %n autres</numerusform>
        </translation>
    </message>
    <message>
        <source>Show the next</source>
        <translation>Afficher les</translation>
    </message>
    <message>
        <source>Months after this one whose expected income and expenses and projected balance the chart shows (0 shows none)</source>
        <translation>Mois suivant celui-ci dont le graphique montre les revenus et dépenses prévus et le solde prévisionnel (0 n&apos;en montre aucun)</translation>
    </message>
    <message>
        <source>months</source>
        <translation>prochains mois</translation>
    </message>
    <message>
        <source>Warn below</source>
        <translation>Alerter sous</translation>
    </message>
    <message>
        <source>A warning shows above the chart when the projected balance falls below this amount</source>
        <translation>Une alerte s&apos;affiche au-dessus du graphique quand le solde prévisionnel passe sous ce montant</translation>
    </message>
    <message>
        <source>The balance is projected to fall below %1 on %2 (%3).</source>
        <translation>Le solde devrait passer sous %1 le %2 (%3).</translation>
    </message>
    <message>
        <source>Months shown ahead</source>
        <translation>Mois affichés à l&apos;avance</translation>
    </message>
</context>
<context>
    <name>PathEdit</name>
    <message>
        <source>Choose a folder…</source>
        <translation>Choisir un dossier…</translation>
    </message>
    <message>
        <source>Choose a file…</source>
        <translation>Choisir un fichier…</translation>
    </message>
</context>
<context>
    <name>PreparedReport</name>
    <message>
        <source>The file is not a saved report.</source>
        <translation>Le fichier n&apos;est pas un rapport enregistré.</translation>
    </message>
    <message>
        <source>The report was saved by a later version of Quillary.</source>
        <translation>Le rapport a été enregistré par une version plus récente de Quillary.</translation>
    </message>
    <message>
        <source>The saved report is damaged.</source>
        <translation>Le rapport enregistré est endommagé.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>RecurringTab</name>
    <message>
        <source>Hold</source>
        <translation>Attente</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Périodicité</translation>
    </message>
    <message>
        <source>Next Date</source>
        <translation>Prochaine date</translation>
    </message>
    <message>
        <source>End Date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Delete selected item(s)?</source>
        <translation>Supprimer le ou les éléments sélectionnés ?</translation>
    </message>
    <message>
        <source>The recurring transaction is no longer in the database; nothing was stored.</source>
        <translation>L&apos;opération récurrente n&apos;existe plus dans la base de données ; rien n&apos;a été enregistré.</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>The report layout cannot be read: %1.</source>
        <translation>Impossible de lire la mise en page du rapport : %1.</translation>
    </message>
    <message>
        <source>The report layout names an unknown paper &quot;%1&quot;.</source>
        <translation>La mise en page du rapport indique un format de papier inconnu « %1 ».</translation>
    </message>
    <message>
        <source>The report layout names an unknown band &quot;%1&quot;.</source>
        <translation>La mise en page du rapport indique une bande inconnue « %1 ».</translation>
    </message>
    <message>
        <source>The report layout has a cell of no size.</source>
        <translation>La mise en page du rapport contient une cellule de taille nulle.</translation>
    </message>
    <message>
        <source>The report layout has no rows band.</source>
        <translation>La mise en page du rapport n&apos;a pas de bande de lignes.</translation>
    </message>
    <message>
        <source>The report layout &quot;%1&quot; is missing.</source>
        <translation>La mise en page du rapport « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>Transactions Report</source>
        <translation>Rapport des opérations</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Opérations</translation>
    </message>
    <message>
        <source>Monthly Summary by Categories</source>
        <translation>Synthèse mensuelle par catégorie</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Page [PAGE#] of [TOTALPAGES]</source>
        <extracomment>The marks in brackets are replaced by the page&apos;s number and the number of pages.</extracomment>
        <translation>Page [PAGE#] sur [TOTALPAGES]</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>PDF files (*.pdf);;Quillary reports (*.qrp)</source>
        <translation>Fichiers PDF (*.pdf);;Rapports Quillary (*.qrp)</translation>
    </message>
    <message>
        <source>Quillary reports (*.qrp)</source>
        <translation>Rapports Quillary (*.qrp)</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Largeur de page</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Enregistrer...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Dernière page</translation>
    </message>
    <message>
        <source>Find text</source>
        <translation>Texte à rechercher</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Preview - %1</source>
        <translation>Aperçu - %1</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>The text &quot;%1&quot; was not found.</source>
        <translation>Le texte « %1 » est introuvable.</translation>
    </message>
    <message>
        <source>The report cannot be saved to &quot;%1&quot;: %2</source>
        <translation>Impossible d&apos;enregistrer le rapport dans « %1 » : %2</translation>
    </message>
    <message>
        <source>The report &quot;%1&quot; cannot be opened: %2</source>
        <translation>Impossible d&apos;ouvrir le rapport « %1 » : %2</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Enregistrer le rapport</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Ouvrir un rapport</translation>
    </message>
    <message>
        <source>The report cannot be printed.</source>
        <translation>Impossible d&apos;imprimer le rapport.</translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>The PDF file &quot;%1&quot; cannot be written: %2</source>
        <translation>Impossible d&apos;écrire le fichier PDF « %1 » : %2</translation>
    </message>
    <message>
        <source>the pages cannot be drawn.</source>
        <translation>impossible de dessiner les pages.</translation>
    </message>
</context>
<context>
    <name>ScheduleTypes</name>
    <message>
        <source>Random</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Quotidienne</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Hebdomadaire</translation>
    </message>
    <message>
        <source>Bi-Weekly</source>
        <translation>Tous les 15 jours</translation>
    </message>
    <message>
        <source>Semi-Monthly</source>
        <translation>Bimensuelle</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensuelle</translation>
    </message>
    <message>
        <source>Yearly</source>
        <translation>Annuelle</translation>
    </message>
    <message>
        <source>Every two months</source>
        <translation>Tous les 2 mois</translation>
    </message>
    <message>
        <source>Every three months</source>
        <translation>Tous les 3 mois</translation>
    </message>
    <message>
        <source>Every four months</source>
        <translation>Tous les 4 mois</translation>
    </message>
    <message>
        <source>Every half-year</source>
        <translation>Tous les 6 mois</translation>
    </message>
</context>
<context>
    <name>Schedules</name>
    <message>
        <source>Type #%1</source>
        <translation>Type n° %1</translation>
    </message>
</context>
<context>
    <name>SideBar</name>
    <message>
        <source>&amp;Expense</source>
        <translation>Dé&amp;pense</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>Re&amp;venu</translation>
    </message>
    <message>
        <source>&amp;Refund</source>
        <translation>&amp;Remboursement</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date :</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Catégorie :</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notes :</translation>
    </message>
    <message>
        <source>A&amp;mount:</source>
        <translation>&amp;Montant :</translation>
    </message>
    <message>
        <source>&amp;Add Transaction</source>
        <translation>&amp;Ajouter l&apos;opération</translation>
    </message>
    <message>
        <source>If you have a transaction that occurs on regular basis (i.e. weekly, monthly or even randomly), use recurring transactions. 

Recurring transactions become actual transactions when their scheduled date comes or they are confirmed. </source>
        <translation>Si vous avez une opération qui revient régulièrement (par exemple chaque semaine, chaque mois, ou même de façon aléatoire), utilisez les opérations récurrentes. 

Les opérations récurrentes deviennent des opérations réelles à leur date prévue ou lorsque vous les validez. </translation>
    </message>
    <message>
        <source>&amp;Add Recurring</source>
        <translation>A&amp;jouter récurrente</translation>
    </message>
    <message>
        <source>Actual</source>
        <translation>Réel</translation>
    </message>
    <message>
        <source>income:</source>
        <translation>revenus :</translation>
    </message>
    <message>
        <source>0.00</source>
        <translation>0.00</translation>
    </message>
    <message>
        <source>expenses:</source>
        <translation>dépenses :</translation>
    </message>
    <message>
        <source>net income:</source>
        <translation>revenu net :</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Prévu</translation>
    </message>
    <message>
        <source>Budget left:</source>
        <translation>Budget restant :</translation>
    </message>
    <message>
        <source>Running Total:</source>
        <translation>Solde cumulé :</translation>
    </message>
</context>
<context>
    <name>SideBarArea</name>
    <message>
        <source>At most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters: the last %2 were left out.</source>
        <translation>Les notes sont limitées à %1 caractères : les %2 derniers ont été supprimés.</translation>
    </message>
    <message>
        <source>Adding up all transactions...</source>
        <translation>Calcul du total de toutes les opérations...</translation>
    </message>
    <message>
        <source>Projected Balance:</source>
        <translation>Solde prévu :</translation>
    </message>
    <message>
        <source>Running Total:</source>
        <translation>Solde cumulé :</translation>
    </message>
    <message>
        <source>below zero</source>
        <translation>en dessous de zéro</translation>
    </message>
    <message>
        <source>over budget by %1</source>
        <translation>budget dépassé de %1</translation>
    </message>
</context>
<context>
    <name>Storage</name>
    <message>
        <source>it contains a NUL character</source>
        <translation>il contient un caractère NUL</translation>
    </message>
    <message>
        <source>it contains a carriage return</source>
        <translation>il contient un retour chariot</translation>
    </message>
    <message>
        <source>it begins with &quot;&lt;&lt;&lt;&quot;</source>
        <translation>il commence par « &lt;&lt;&lt; »</translation>
    </message>
    <message>
        <source>it contains a line reading &quot;%1&quot;</source>
        <translation>il contient une ligne « %1 »</translation>
    </message>
    <message>
        <source>the section name &quot;%1&quot; is not valid</source>
        <translation>le nom de section « %1 » n&apos;est pas valide</translation>
    </message>
    <message>
        <source>the key name &quot;%1&quot; is not valid</source>
        <translation>le nom de clé « %1 » n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file. Default settings are used and the settings cannot be saved.</source>
        <translation>Le fichier de paramètres %1 n&apos;est pas un fichier ordinaire. Les paramètres par défaut sont utilisés et les paramètres ne peuvent pas être enregistrés.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be read: %2. Default settings are used and the file is left unchanged.</source>
        <translation>Impossible de lire le fichier de paramètres %1 : %2. Les paramètres par défaut sont utilisés et le fichier reste inchangé.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged. Default settings are used; the file is kept as %1.damaged when settings are next saved.</source>
        <translation>Le fichier de paramètres %1 est endommagé. Les paramètres par défaut sont utilisés ; le fichier sera conservé sous le nom %1.damaged au prochain enregistrement des paramètres.</translation>
    </message>
    <message>
        <source>The settings file %1 is read-only. Quillary uses the settings it holds, but changes to them cannot be saved.</source>
        <translation>Le fichier de paramètres %1 est en lecture seule. Quillary utilise les paramètres qu&apos;il contient, mais leurs modifications ne peuvent pas être enregistrées.</translation>
    </message>
    <message>
        <source>The damaged settings file %1 could not be kept as %2: %3. The settings were not saved and the file is left unchanged.</source>
        <translation>Impossible de conserver le fichier de paramètres endommagé %1 sous le nom %2 : %3. Les paramètres n&apos;ont pas été enregistrés et le fichier reste inchangé.</translation>
    </message>
    <message>
        <source>The settings were not saved: the settings file %1 could not be read when Quillary started, so it is not replaced.</source>
        <translation>Les paramètres n&apos;ont pas été enregistrés : le fichier de paramètres %1 n&apos;a pas pu être lu au démarrage de Quillary ; il n&apos;est donc pas remplacé.</translation>
    </message>
    <message>
        <source>The settings could not be prepared for saving (out of memory).</source>
        <translation>Impossible de préparer l&apos;enregistrement des paramètres (mémoire insuffisante).</translation>
    </message>
    <message>
        <source>The settings were not saved: the folder %1 cannot be created.</source>
        <translation>Les paramètres n&apos;ont pas été enregistrés : impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2. The file is left unchanged.</source>
        <translation>Impossible d&apos;enregistrer les paramètres dans %1 : %2. Le fichier reste inchangé.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; has no section or key name.</source>
        <translation>Le paramètre « %1 » n&apos;a pas de nom de section ou de clé.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Impossible d&apos;enregistrer le paramètre « %1 » : %2.</translation>
    </message>
    <message>
        <source>The setting &quot;%1&quot; cannot be saved: out of memory.</source>
        <translation>Impossible d&apos;enregistrer le paramètre « %1 » : mémoire insuffisante.</translation>
    </message>
    <message>
        <source>the section or item name is empty</source>
        <translation>le nom de section ou d&apos;élément est vide</translation>
    </message>
    <message>
        <source>item %1: %2</source>
        <translation>élément %1 : %2</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be saved: %2.</source>
        <translation>Impossible d&apos;enregistrer la liste « %1 » : %2.</translation>
    </message>
    <message>
        <source>The list &quot;%1&quot; cannot be saved: out of memory.</source>
        <translation>Impossible d&apos;enregistrer la liste « %1 » : mémoire insuffisante.</translation>
    </message>
</context>
<context>
    <name>Tdm</name>
    <message>
        <source>The password is wrong, or %1 is not a Quillary database.</source>
        <translation>Le mot de passe est incorrect, ou %1 n&apos;est pas une base de données Quillary.</translation>
    </message>
    <message>
        <source>The database was not restored. %1</source>
        <translation>La base de données n&apos;a pas été restaurée. %1</translation>
    </message>
    <message>
        <source>No database file name was given.</source>
        <translation>Aucun nom de fichier de base de données n&apos;a été indiqué.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be created.</source>
        <translation>Impossible de créer le dossier « %1 ».</translation>
    </message>
    <message>
        <source>Delete this record?</source>
        <translation>Supprimer cet enregistrement ?</translation>
    </message>
    <message>
        <source>Adding up the balances...</source>
        <translation>Calcul des soldes...</translation>
    </message>
</context>
<context>
    <name>TfmAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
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
        <translation>Remerciements</translation>
    </message>
    <message>
        <source>Application icon:</source>
        <translation>Icône de l&apos;application :</translation>
    </message>
    <message>
        <source>IconCredit</source>
        <translation>IconCredit</translation>
    </message>
    <message>
        <source>Toolbar icons:</source>
        <translation>Icônes de la barre d&apos;outils :</translation>
    </message>
    <message>
        <source>ToolbarCredit</source>
        <translation>ToolbarCredit</translation>
    </message>
    <message>
        <source>Report engine:</source>
        <translation>Moteur de rapports :</translation>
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
        <translation>L&apos;équipe Quillary</translation>
    </message>
</context>
<context>
    <name>TfmApproveTransactions</name>
    <message>
        <source>Approve Scheduled Transactions</source>
        <translation>Valider les opérations planifiées</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Périodicité</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Due transactions</source>
        <translation>Opérations à échéance</translation>
    </message>
</context>
<context>
    <name>TfmBackupSetup</name>
    <message>
        <source>Backup Settings</source>
        <translation>Paramètres de sauvegarde</translation>
    </message>
    <message>
        <source>Backup location:</source>
        <translation>Dossier des sauvegardes :</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Dossier des sauvegardes</translation>
    </message>
    <message>
        <source>File Name Prefix:</source>
        <translation>Préfixe du nom de fichier :</translation>
    </message>
    <message>
        <source>History Copies:</source>
        <translation>Copies conservées :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>&amp;Année :</translation>
    </message>
    <message>
        <source>Fill the year with this month</source>
        <translation>Remplir l&apos;année avec ce mois</translation>
    </message>
    <message>
        <source>Copy the previous year</source>
        <translation>Copier l&apos;année précédente</translation>
    </message>
    <message>
        <source>Set from the average of the last %1 months</source>
        <translation>D&apos;après la moyenne des %1 derniers mois</translation>
    </message>
    <message>
        <source>Set from the average</source>
        <translation>D&apos;après la moyenne</translation>
    </message>
    <message>
        <source>The budgets were not changed.
%1</source>
        <translation>Les budgets n&apos;ont pas été modifiés.
%1</translation>
    </message>
    <message>
        <source>Choose a cell of the month whose amounts fill the year.</source>
        <translation>Choisissez une cellule du mois dont les montants rempliront l&apos;année.</translation>
    </message>
</context>
<context>
    <name>TfmCategory</name>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Show the category in colour</source>
        <translation>Afficher la catégorie en couleur</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Category name should not be empty;</source>
        <translation>Le nom de la catégorie ne doit pas être vide.</translation>
    </message>
    <message>
        <source>Category name should not be longer than %1 characters.</source>
        <translation>Le nom de la catégorie ne doit pas dépasser %1 caractères.</translation>
    </message>
    <message>
        <source>Category &quot;%1&quot; already exist. Please use existing category or enter new one.</source>
        <translation>La catégorie « %1 » existe déjà. Utilisez la catégorie existante ou saisissez-en une nouvelle.</translation>
    </message>
    <message>
        <source>Color group</source>
        <translation>Groupe de couleurs</translation>
    </message>
</context>
<context>
    <name>TfmDBPassword</name>
    <message>
        <source>Database is protected</source>
        <translation>Base de données protégée</translation>
    </message>
    <message>
        <source>Please enter the password for your database:</source>
        <translation>Saisissez le mot de passe de votre base de données :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TfmException</name>
    <message>
        <source>An Error has occured...</source>
        <translation>Une erreur s&apos;est produite...</translation>
    </message>
    <message>
        <source>Error Report:</source>
        <translation>Rapport d&apos;erreur :</translation>
    </message>
    <message>
        <source>Additional notes (how to reproduce the issue):</source>
        <translation>Notes complémentaires (comment reproduire le problème) :</translation>
    </message>
    <message>
        <source>Send error report</source>
        <translation>Envoyer le rapport d&apos;erreur</translation>
    </message>
    <message>
        <source>We are sorry to admit, but something went wrong in Quillary.

Quillary may continue to work fine after, however, we&apos;d like to investigate this issue and fix the problem. To accomplish this task, we need your help. Can Quillary submit a bug report on your behalf to %1? Also, could you please describe briefly what steps we should take to reproduce this issue?

The report is confidential, and only the information below is included in the report.</source>
        <translation>Nous sommes désolés : un problème est survenu dans Quillary.

Quillary peut continuer à fonctionner normalement, mais nous aimerions étudier ce problème et le corriger. Pour cela, nous avons besoin de votre aide. Quillary peut-il envoyer un rapport de bogue à %1 en votre nom ? Pourriez-vous également décrire brièvement les étapes permettant de reproduire ce problème ?

Le rapport est confidentiel et ne contient que les informations ci-dessous.</translation>
    </message>
    <message>
        <source>If you believe there is something wrong with Quillary or you have a suggestion that will improve Quillary, please fill the form below.

Please use the &quot;Error Report&quot; field to describe the issue.

The second field you can use to describe how to reproduce the issue.</source>
        <translation>Si vous pensez que Quillary présente un problème ou si vous avez une suggestion pour l&apos;améliorer, remplissez le formulaire ci-dessous.

Décrivez le problème dans le champ « Rapport d&apos;erreur ».

Le second champ vous permet de décrire comment reproduire le problème.</translation>
    </message>
    <message>
        <source>Submit a Bug/Suggestion Report</source>
        <translation>Envoyer un rapport de bogue ou une suggestion</translation>
    </message>
    <message>
        <source>Received response from %1:
%2</source>
        <translation>Réponse reçue de %1 :
%2</translation>
    </message>
    <message>
        <source>Quillary was unable to send the report.
Please send it manually to %1 (copy and paste error into the email message)</source>
        <translation>Quillary n&apos;a pas pu envoyer le rapport.
Envoyez-le vous-même à %1 (copiez-collez l&apos;erreur dans le message électronique)</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
</context>
<context>
    <name>TfmExport</name>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Transactions of the current period</source>
        <translation>Opérations de la période en cours</translation>
    </message>
    <message>
        <source>Transactions from a date to a date</source>
        <translation>Opérations d&apos;une date à une autre</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Du :</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Au :</translation>
    </message>
    <message>
        <source>All transactions of the book</source>
        <translation>Toutes les opérations du livre de comptes</translation>
    </message>
    <message>
        <source>Category summary of the current period</source>
        <translation>Synthèse par catégorie de la période en cours</translation>
    </message>
    <message>
        <source>Budgets of every category (a file of their own)</source>
        <translation>Budgets de toutes les catégories (dans un fichier à part)</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TfmImport</name>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Reading the file</source>
        <translation>Lecture du fichier</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>Séparateur :</translation>
    </message>
    <message>
        <source>Text quote:</source>
        <translation>Délimiteur de texte :</translation>
    </message>
    <message>
        <source>Encoding:</source>
        <translation>Encodage :</translation>
    </message>
    <message>
        <source>Column titles in row:</source>
        <translation>Titres des colonnes en ligne :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>First data row:</source>
        <translation>Première ligne de données :</translation>
    </message>
    <message>
        <source>Dates:</source>
        <translation>Dates :</translation>
    </message>
    <message>
        <source>Amounts:</source>
        <translation>Montants :</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Colonnes</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Montant :</translation>
    </message>
    <message>
        <source>Money in:</source>
        <translation>Entrées :</translation>
    </message>
    <message>
        <source>Money out:</source>
        <translation>Sorties :</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes :</translation>
    </message>
    <message>
        <source>More notes:</source>
        <translation>Autres notes :</translation>
    </message>
    <message>
        <source>Category:</source>
        <translation>Catégorie :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Create missing categories</source>
        <translation>Créer les catégories manquantes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Comma ( , )</source>
        <translation>Virgule ( , )</translation>
    </message>
    <message>
        <source>Semicolon ( ; )</source>
        <translation>Point-virgule ( ; )</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulation</translation>
    </message>
    <message>
        <source>Vertical bar ( | )</source>
        <translation>Barre verticale ( | )</translation>
    </message>
    <message>
        <source>Double quote ( &quot; )</source>
        <translation>Guillemet double ( &quot; )</translation>
    </message>
    <message>
        <source>Single quote ( &apos; )</source>
        <translation>Apostrophe ( &apos; )</translation>
    </message>
    <message>
        <source>Day, month, year</source>
        <translation>Jour, mois, année</translation>
    </message>
    <message>
        <source>Month, day, year</source>
        <translation>Mois, jour, année</translation>
    </message>
    <message>
        <source>Year, month, day (ISO)</source>
        <translation>Année, mois, jour (ISO)</translation>
    </message>
    <message>
        <source>Decimal point (1,234.56)</source>
        <translation>Point décimal (1,234.56)</translation>
    </message>
    <message>
        <source>Decimal comma (1.234,56)</source>
        <translation>Virgule décimale (1.234,56)</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucune)</translation>
    </message>
    <message>
        <source>Reading the file...</source>
        <translation>Lecture du fichier...</translation>
    </message>
    <message>
        <source>%1 rows: %2 ticked to import</source>
        <translation>%1 lignes : %2 cochées pour l&apos;importation</translation>
    </message>
    <message>
        <source>, %1 already in the book</source>
        <translation>, %1 déjà dans le livre de comptes</translation>
    </message>
    <message>
        <source>, %1 unreadable</source>
        <translation>, %1 illisibles</translation>
    </message>
    <message>
        <source>Rows of the file</source>
        <translation>Lignes du fichier</translation>
    </message>
    <message>
        <source>Options of the file:</source>
        <translation>Options du fichier :</translation>
    </message>
    <message>
        <source>Notes from:</source>
        <translation>Notes depuis :</translation>
    </message>
    <message>
        <source>Turn signs round</source>
        <translation>Inverser les signes</translation>
    </message>
    <message>
        <source>Account statements</source>
        <translation>Relevés de compte</translation>
    </message>
    <message>
        <source>Account statements to import</source>
        <translation>Relevés de compte à importer</translation>
    </message>
    <message>
        <source>Sentence case</source>
        <translation>Minuscules sauf l’initiale</translation>
    </message>
    <message>
        <source>Notes written in capitals only get small letters but for the first</source>
        <translation>Les notes écrites tout en majuscules passent en minuscules, sauf la première lettre</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Select none</source>
        <translation>Ne rien sélectionner</translation>
    </message>
    <message>
        <source>Invert selection</source>
        <translation>Inverser la sélection</translation>
    </message>
    <message>
        <source>Name - memo</source>
        <translation>Nom - mémo</translation>
    </message>
    <message>
        <source>Memo - name</source>
        <translation>Mémo - nom</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Mémo</translation>
    </message>
    <message>
        <source>Name, or memo when there is no name</source>
        <translation>Nom, ou mémo s’il n’y a pas de nom</translation>
    </message>
    <message>
        <source>, %1 with a suggested category</source>
        <translation>, %1 avec une catégorie suggérée</translation>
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
        <translation>&amp;Opérations</translation>
    </message>
    <message>
        <source>Rec&amp;urring</source>
        <translation>Réc&amp;urrentes</translation>
    </message>
    <message>
        <source>Cate&amp;gories</source>
        <translation>Caté&amp;gories</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Synthèse</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base de données</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacter</translation>
    </message>
    <message>
        <source>Restore from backup...</source>
        <translation>Restaurer une sauvegarde...</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Change To...</source>
        <translation>Changer de base...</translation>
    </message>
    <message>
        <source>Set Password...</source>
        <translation>Définir le mot de passe...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Undo Import</source>
        <translation>Annuler l&apos;importation</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Grid Color</source>
        <translation>Couleur de la grille</translation>
    </message>
    <message>
        <source>Backup Settings...</source>
        <translation>Paramètres de sauvegarde...</translation>
    </message>
    <message>
        <source>Online Help...</source>
        <translation>Aide en ligne...</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>Submit Bug/Suggestion...</source>
        <translation>Signaler un bogue ou une suggestion...</translation>
    </message>
    <message>
        <source>Check for updates...</source>
        <translation>Rechercher des mises à jour...</translation>
    </message>
    <message>
        <source>About Quillary</source>
        <translation>À propos de Quillary</translation>
    </message>
</context>
<context>
    <name>TfmNoDBConnection</name>
    <message>
        <source>Select Database and Connect</source>
        <translation>Choisir une base de données et se connecter</translation>
    </message>
    <message>
        <source>Currently Quillary is not connected to the database. Please select one of the options:</source>
        <translation>Quillary n&apos;est actuellement connecté à aucune base de données. Choisissez l&apos;une des options suivantes :</translation>
    </message>
    <message>
        <source>1. Connect to current database:</source>
        <translation>1. Se connecter à la base de données actuelle :</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>2. Change Database to another one:</source>
        <translation>2. Passer à une autre base de données :</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changer</translation>
    </message>
    <message>
        <source>3. Restore Database from backup:</source>
        <translation>3. Restaurer la base de données depuis une sauvegarde :</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
</context>
<context>
    <name>TfmSchedule</name>
    <message>
        <source>Schedule</source>
        <translation>Opération récurrente</translation>
    </message>
    <message>
        <source>QFrame#Shape1 { background-color: #00ffff; border: 1px solid #000000; border-radius: 4px; }</source>
        <translation>QFrame#Shape1 { background-color: #00ffff; border: 1px solid #000000; border-radius: 4px; }</translation>
    </message>
    <message>
        <source>&amp;Expense</source>
        <translation>Dé&amp;pense</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>Re&amp;venu</translation>
    </message>
    <message>
        <source>Start &amp;Date:</source>
        <translation>&amp;Date de début :</translation>
    </message>
    <message>
        <source>End Date:</source>
        <translation>Date de fin :</translation>
    </message>
    <message>
        <source>Sched&amp;ule:</source>
        <translation>&amp;Fréquence :</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Catégorie :</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notes :</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Montant :</translation>
    </message>
    <message>
        <source>Hold until confirmed</source>
        <translation>Attendre la validation</translation>
    </message>
    <message>
        <source>QLabel#laHint { color: #b00020; }</source>
        <translation>QLabel#laHint { color: #b00020; }</translation>
    </message>
    <message>
        <source>Save &amp;&amp; &amp;Process</source>
        <translation>Enregistrer &amp;&amp; &amp;traiter</translation>
    </message>
    <message>
        <source>Enabled for schedules until today</source>
        <translation>Disponible pour les échéances jusqu&apos;à aujourd&apos;hui</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The end date is before the start date: this schedule will make no transactions.</source>
        <translation>La date de fin précède la date de début : cette récurrence ne créera aucune opération.</translation>
    </message>
    <message>
        <source>no end date</source>
        <translation>pas de date de fin</translation>
    </message>
    <message>
        <source>At most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters; the rest was left out.</source>
        <translation>Les notes sont limitées à %1 caractères ; le reste a été supprimé.</translation>
    </message>
    <message>
        <source>The start date was not a date; it is today now.</source>
        <translation>La date de début n&apos;était pas une date ; c&apos;est maintenant la date du jour.</translation>
    </message>
    <message>
        <source>The end date was not a date; the schedule has no end date now.</source>
        <translation>La date de fin n&apos;était pas une date ; la récurrence n&apos;a maintenant plus de date de fin.</translation>
    </message>
</context>
<context>
    <name>TfmSetDBPassword</name>
    <message>
        <source>Set Password</source>
        <translation>Définir le mot de passe</translation>
    </message>
    <message>
        <source>Please enter new password for your database (or leave empty to remove existing):</source>
        <translation>Saisissez le nouveau mot de passe de votre base de données (ou laissez vide pour supprimer le mot de passe actuel) :</translation>
    </message>
    <message>
        <source>Please confirm new password:</source>
        <translation>Confirmez le nouveau mot de passe :</translation>
    </message>
    <message>
        <source>Warning: Please have this password saved in a safe place!</source>
        <translation>Attention : conservez ce mot de passe en lieu sûr !</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Définir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Passwords in both text boxes should match.</source>
        <translation>Les mots de passe des deux champs doivent être identiques.</translation>
    </message>
</context>
<context>
    <name>TfmTransaction</name>
    <message>
        <source>Transaction</source>
        <translation>Opération</translation>
    </message>
    <message>
        <source>QFrame#Shape1 { background-color: #00ff00; border: 1px solid #000000; border-radius: 4px; }</source>
        <translation>QFrame#Shape1 { background-color: #00ff00; border: 1px solid #000000; border-radius: 4px; }</translation>
    </message>
    <message>
        <source>&amp;Expense</source>
        <translation>Dé&amp;pense</translation>
    </message>
    <message>
        <source>&amp;Income</source>
        <translation>Re&amp;venu</translation>
    </message>
    <message>
        <source>&amp;Refund</source>
        <translation>&amp;Remboursement</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Date :</translation>
    </message>
    <message>
        <source>&amp;Category:</source>
        <translation>&amp;Catégorie :</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notes :</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Montant :</translation>
    </message>
    <message>
        <source>QLabel#laHint { color: #b00020; }</source>
        <translation>QLabel#laHint { color: #b00020; }</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>At most %1 characters</source>
        <translation>%1 caractères au maximum</translation>
    </message>
    <message>
        <source>Notes hold at most %1 characters; the rest was left out.</source>
        <translation>Les notes sont limitées à %1 caractères ; le reste a été supprimé.</translation>
    </message>
</context>
<context>
    <name>TfmWelcome</name>
    <message>
        <source>Welcome to Quillary!</source>
        <translation>Bienvenue dans Quillary !</translation>
    </message>
    <message>
        <source>Please choose one of the following options:</source>
        <translation>Choisissez l&apos;une des options suivantes :</translation>
    </message>
    <message>
        <source>Create New Database</source>
        <translation>Créer une base de données</translation>
    </message>
    <message>
        <source>Use existing Database</source>
        <translation>Utiliser une base existante</translation>
    </message>
    <message>
        <source>Restore Database From Backup</source>
        <translation>Restaurer une sauvegarde de la base</translation>
    </message>
    <message>
        <source>Database Location:</source>
        <translation>Emplacement de la base de données :</translation>
    </message>
    <message>
        <source>Database files (*.mdb)</source>
        <translation>Fichiers de base de données (*.mdb)</translation>
    </message>
    <message>
        <source>Database Location</source>
        <translation>Emplacement de la base de données</translation>
    </message>
    <message>
        <source>Backup Location:</source>
        <translation>Emplacement de la sauvegarde :</translation>
    </message>
    <message>
        <source>Backup Location</source>
        <translation>Emplacement de la sauvegarde</translation>
    </message>
    <message>
        <source>Proceed</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>%1 is a folder. Enter the name of a database file, or choose another location.</source>
        <translation>%1 est un dossier. Saisissez le nom d&apos;un fichier de base de données ou choisissez un autre emplacement.</translation>
    </message>
    <message>
        <source>Please enter the location of the database file.</source>
        <translation>Saisissez l&apos;emplacement du fichier de base de données.</translation>
    </message>
    <message>
        <source>A file already exists at this location. Choose &quot;Use existing Database&quot; to open it, or enter another location.</source>
        <translation>Un fichier existe déjà à cet emplacement. Choisissez « Utiliser une base existante » pour l&apos;ouvrir, ou saisissez un autre emplacement.</translation>
    </message>
    <message>
        <source>There is no database file at this location.</source>
        <translation>Il n&apos;y a aucun fichier de base de données à cet emplacement.</translation>
    </message>
    <message>
        <source>Please choose an existing backup file.</source>
        <translation>Choisissez un fichier de sauvegarde existant.</translation>
    </message>
</context>
<context>
    <name>TransactionTypes</name>
    <message>
        <source>Refund</source>
        <translation>Remboursement</translation>
    </message>
    <message>
        <source>Expense</source>
        <translation>Dépense</translation>
    </message>
    <message>
        <source>Income</source>
        <translation>Revenu</translation>
    </message>
</context>
<context>
    <name>TransactionsTab</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Recur</source>
        <translation>Récurrence</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouvelle</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Include Expected Transactions</source>
        <translation>Inclure les opérations prévues</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Undoing %1...</source>
        <translation>Annulation de « %1 »...</translation>
    </message>
    <message>
        <source>Redoing %1...</source>
        <translation>Rétablissement de « %1 »...</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler « %1 »</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir « %1 »</translation>
    </message>
</context>
</TS>
