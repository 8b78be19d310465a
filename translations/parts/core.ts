<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Automation</name>
    <message>
        <source>Method &apos;%1&apos; not supported by automation object</source>
        <translation>Méthode «&#xa0;%1&#xa0;» non prise en charge par l&apos;objet d&apos;automatisation</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an object</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>Invalid class string</source>
        <translation>Nom de classe non valide</translation>
    </message>
    <message>
        <source>The automation object %1 could not be created</source>
        <translation>L&apos;objet d&apos;automatisation %1 n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Parameter not optional</source>
        <translation>Paramètre obligatoire manquant</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Types incompatibles</translation>
    </message>
</context>
<context>
    <name>Bitmap</name>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>L&apos;image BMP n&apos;est pas valide</translation>
    </message>
    <message>
        <source>Compressed bitmap images are not supported</source>
        <translation>Les images BMP compressées ne sont pas prises en charge</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;</source>
        <translation>Impossible d&apos;ouvrir le fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;</source>
        <translation>Impossible de lire le fichier «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Bitmap image is too large</source>
        <translation>L&apos;image BMP est trop grande</translation>
    </message>
</context>
<context>
    <name>Calibration</name>
    <message>
        <source>Cannot read the calibration file %1.</source>
        <translation>Impossible de lire le fichier d&apos;étalonnage %1.</translation>
    </message>
    <message>
        <source>The calibration file %1 is too short to hold its count.</source>
        <translation>Le fichier d&apos;étalonnage %1 est trop court pour contenir son nombre de valeurs.</translation>
    </message>
    <message>
        <source>The calibration file %1 has a negative count (%2).</source>
        <translation>Le fichier d&apos;étalonnage %1 indique un nombre de valeurs négatif (%2).</translation>
    </message>
    <message>
        <source>The calibration file %1 is shorter than its count says (%2 values need %3 bytes, it has %4).</source>
        <translation>Le fichier d&apos;étalonnage %1 est plus court que ne l&apos;indique son nombre de valeurs (%2 valeurs demandent %3 octets, il en a %4).</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>TChart2D error</source>
        <translation>Erreur du graphique (TChart2D)</translation>
    </message>
</context>
<context>
    <name>Date</name>
    <message>
        <source>%1 %2 %3 %4</source>
        <translation>%1 %2 %3 %4</translation>
    </message>
    <message>
        <source>%1 %2 %3 at %4</source>
        <translation>%1 %2 %3 à %4</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>Unsaved run</source>
        <translation>Acquisition non enregistrée</translation>
    </message>
    <message>
        <source>%1 (saved)</source>
        <translation>enregistré le %1</translation>
    </message>
</context>
<context>
    <name>Errors</name>
    <message>
        <source>Range check error</source>
        <translation>Valeur hors limites</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>Text (*.csv)|*.csv</source>
        <translation>Texte (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)|*.bmp</source>
        <translation>Image BMP (*.bmp)|*.bmp</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>The file %1 is not a readable run journal.</source>
        <translation>Le fichier %1 n&apos;est pas un journal d&apos;acquisition lisible.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its time step or ranges are not positive numbers.</source>
        <translation>Le fichier %1 est endommagé&#xa0;: son pas d&apos;échantillonnage ou ses calibres ne sont pas des nombres positifs.</translation>
    </message>
    <message>
        <source>Cannot read the file %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
    <message>
        <source>Cannot open the file %1: %2.</source>
        <translation>Impossible d&apos;ouvrir le fichier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>The name %1 ends in %2: this command needs a name ending in %3.</source>
        <translation>Le nom %1 se termine par %2&#xa0;: cette commande demande un nom se terminant par %3.</translation>
    </message>
    <message>
        <source>Cannot create the file %1: %2.</source>
        <translation>Impossible de créer le fichier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot write the file %1: %2.</source>
        <translation>Impossible d&apos;écrire le fichier %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>nothing written</source>
        <translation>rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>Cannot create a temporary file: %1.</source>
        <translation>Impossible de créer un fichier temporaire&#xa0;: %1.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>Fit</name>
    <message>
        <source>mean</source>
        <translation>moyenne</translation>
    </message>
    <message>
        <source>line</source>
        <translation>droite</translation>
    </message>
    <message>
        <source>parabola</source>
        <translation>parabole</translation>
    </message>
    <message>
        <source>sine</source>
        <translation>sinusoïde</translation>
    </message>
    <message>
        <source>damped-sine</source>
        <translation>sinusoïde amortie</translation>
    </message>
    <message>
        <source>exponential</source>
        <translation>exponentielle</translation>
    </message>
    <message>
        <source>the time step is not a positive number</source>
        <translation>le pas d&apos;échantillonnage n&apos;est pas un nombre positif</translation>
    </message>
    <message>
        <source>a %1 needs more than %2 samples, the range has %3</source>
        <translation>le modèle «&#xa0;%1&#xa0;» demande plus de %2 échantillons, l&apos;intervalle en a %3</translation>
    </message>
    <message>
        <source>sample %1 of the range is not a number</source>
        <translation>l&apos;échantillon %1 de l&apos;intervalle n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>the problem is singular</source>
        <translation>le problème est singulier</translation>
    </message>
    <message>
        <source>no oscillation was found in the range</source>
        <translation>aucune oscillation n&apos;a été trouvée dans l&apos;intervalle</translation>
    </message>
    <message>
        <source>the fit did not converge</source>
        <translation>la modélisation n&apos;a pas convergé</translation>
    </message>
</context>
<context>
    <name>Fonts</name>
    <message>
        <source>The font renderer could not be started.</source>
        <translation>Le moteur de rendu des polices n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The font file %1 cannot be opened: install the DejaVu fonts (fonts-dejavu-core).</source>
        <translation>Le fichier de police %1 ne peut pas être ouvert&#xa0;: installez les polices DejaVu (fonts-dejavu-core).</translation>
    </message>
    <message>
        <source>(none found)</source>
        <translation>(aucun trouvé)</translation>
    </message>
</context>
<context>
    <name>Global</name>
    <message>
        <source>VELKORA - ORNEL</source>
        <translation>VELKORA - ORNEL</translation>
    </message>
    <message>
        <source>Old file format.</source>
        <translation>Ancien format de fichier.</translation>
    </message>
</context>
<context>
    <name>Kept runs</name>
    <message>
        <source>%1.%2 s</source>
        <translation>%1,%2&#xa0;s</translation>
    </message>
    <message>
        <source>%1 h %2 min %3 s</source>
        <translation>%1&#xa0;h %2&#xa0;min %3&#xa0;s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1&#xa0;min %2&#xa0;s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1&#xa0;s</translation>
    </message>
    <message>
        <source>The run of %1 (%2, %3 sample)</source>
        <translation>L&apos;acquisition du %1 (%2, %3 échantillon)</translation>
    </message>
    <message>
        <source>The run of %1 (%2, %3 samples)</source>
        <translation>L&apos;acquisition du %1 (%2, %3 échantillons)</translation>
    </message>
</context>
<context>
    <name>Measurement file</name>
    <message>
        <source>A second start time and note stored after the run in %1 are damaged and were left out; the run, its start time and note were loaded whole.</source>
        <translation>Une seconde heure de début et une seconde note enregistrées après l&apos;acquisition dans %1 sont endommagées et ont été ignorées&#xa0;; l&apos;acquisition, son heure de début et sa note ont été chargées en entier.</translation>
    </message>
    <message>
        <source>The start time and note stored after the run in %1 are damaged and were left out; the run itself was loaded whole.</source>
        <translation>L&apos;heure de début et la note enregistrées après l&apos;acquisition dans %1 sont endommagées et ont été ignorées&#xa0;; l&apos;acquisition elle-même a été chargée en entier.</translation>
    </message>
    <message>
        <source>Another program&apos;s data stored after the run in %1 is damaged and was left out; the run, its start time and note were loaded whole.</source>
        <translation>Les données d&apos;un autre programme enregistrées après l&apos;acquisition dans %1 sont endommagées et ont été ignorées&#xa0;; l&apos;acquisition, son heure de début et sa note ont été chargées en entier.</translation>
    </message>
    <message>
        <source>Another program&apos;s data stored after the run in %1 is damaged and was left out; the run itself was loaded whole.</source>
        <translation>Les données d&apos;un autre programme enregistrées après l&apos;acquisition dans %1 sont endommagées et ont été ignorées&#xa0;; l&apos;acquisition elle-même a été chargée en entier.</translation>
    </message>
    <message>
        <source>Bytes after the run in %1 that form no readable block were left out; the run, its start time and note were loaded whole.</source>
        <translation>Des octets situés après l&apos;acquisition dans %1, qui ne forment aucun bloc lisible, ont été ignorés&#xa0;; l&apos;acquisition, son heure de début et sa note ont été chargées en entier.</translation>
    </message>
    <message>
        <source>Bytes after the run in %1 that form no readable block were left out; the run itself was loaded whole.</source>
        <translation>Des octets situés après l&apos;acquisition dans %1, qui ne forment aucun bloc lisible, ont été ignorés&#xa0;; l&apos;acquisition elle-même a été chargée en entier.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: it is too short to be a measurement file.</source>
        <translation>Le fichier %1 est endommagé&#xa0;: il est trop court pour être un fichier de mesures.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: it ends inside its header.</source>
        <translation>Le fichier %1 est endommagé&#xa0;: il se termine au milieu de son en-tête.</translation>
    </message>
    <message>
        <source>The file %1 is damaged: its point count is negative (%2).</source>
        <translation>Le fichier %1 est endommagé&#xa0;: son nombre de points est négatif (%2).</translation>
    </message>
    <message>
        <source>The file %1 is damaged: it holds %2 bytes where its %3 points need %4.</source>
        <translation>Le fichier %1 est endommagé&#xa0;: il contient %2 octets alors que ses %3 points en demandent %4.</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>January</source>
        <translation>janvier</translation>
    </message>
    <message>
        <source>February</source>
        <translation>février</translation>
    </message>
    <message>
        <source>March</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>April</source>
        <translation>avril</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>July</source>
        <translation>juillet</translation>
    </message>
    <message>
        <source>August</source>
        <translation>août</translation>
    </message>
    <message>
        <source>September</source>
        <translation>septembre</translation>
    </message>
    <message>
        <source>October</source>
        <translation>octobre</translation>
    </message>
    <message>
        <source>November</source>
        <translation>novembre</translation>
    </message>
    <message>
        <source>December</source>
        <translation>décembre</translation>
    </message>
</context>
<context>
    <name>Numbers</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre décimal valide</translation>
    </message>
    <message>
        <source>Format &apos;%1&apos; invalid or incompatible with argument</source>
        <translation>Format «&#xa0;%1&#xa0;» non valide ou incompatible avec l&apos;argument</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>Run</name>
    <message>
        <source>This run is not kept for recovery after a crash: %1</source>
        <translation>Cette acquisition ne pourra pas être récupérée après un arrêt brutal du programme&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Run journal</name>
    <message>
        <source>the folder %1 cannot be created: %2.</source>
        <translation>le dossier %1 ne peut pas être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file %1 cannot be created: %2.</source>
        <translation>le fichier %1 ne peut pas être créé&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file %1 cannot be written: %2.</source>
        <translation>le fichier %1 ne peut pas être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>the file %1 cannot be flushed to the disk: %2.</source>
        <translation>le fichier %1 ne peut pas être écrit sur le disque&#xa0;: %2.</translation>
    </message>
</context>
<context>
    <name>Sensor library</name>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>The sensor library %1 could not be loaded: %2. Sensor functions are unavailable.</source>
        <translation>La bibliothèque du capteur %1 n&apos;a pas pu être chargée&#xa0;: %2. Les fonctions du capteur sont indisponibles.</translation>
    </message>
    <message>
        <source>The sensor library %1 lacks %2. Sensor functions are unavailable.</source>
        <translation>Il manque %2 à la bibliothèque du capteur %1. Les fonctions du capteur sont indisponibles.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Total time: &apos;%1&apos; is not a number of seconds from 1 to 3600</source>
        <translation>Durée totale&#xa0;: «&#xa0;%1&#xa0;» n&apos;est pas un nombre de secondes de 1 à 3600</translation>
    </message>
    <message>
        <source>Step time: &apos;%1&apos; is not a whole number of milliseconds from 5 to 100</source>
        <translation>Pas d&apos;échantillonnage&#xa0;: «&#xa0;%1&#xa0;» n&apos;est pas un nombre entier de millisecondes de 5 à 100</translation>
    </message>
</context>
<context>
    <name>Short month</name>
    <message>
        <source>Jan</source>
        <translation>janv.</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>févr.</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>mars</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>avr.</translation>
    </message>
    <message>
        <source>May</source>
        <translation>mai</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>juin</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>juil.</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>août</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>sept.</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>oct.</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>nov.</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>déc.</translation>
    </message>
</context>
<context>
    <name>Workbook</name>
    <message>
        <source>L&apos;exportation vers Excel ne peut pas s&apos;effectuer.<byte value="xd"/>Vérifiez qu&apos;Excel est installé.</source>
        <translation>L&apos;exportation vers le tableur ne peut pas s&apos;effectuer.<byte value="xd"/>Vérifiez qu&apos;un tableur est installé.</translation>
    </message>
    <message>
        <source>The workbook&apos;s cell %1 was not written.</source>
        <translation>La cellule %1 du classeur n&apos;a pas été écrite.</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be created</source>
        <translation>Le classeur %1 ne peut pas être créé</translation>
    </message>
    <message>
        <source>The sheet name &apos;%1&apos; is not valid</source>
        <translation>Le nom de feuille «&#xa0;%1&#xa0;» n&apos;est pas valide</translation>
    </message>
    <message>
        <source>The workbook %1 cannot be saved: %2</source>
        <translation>Le classeur %1 ne peut pas être enregistré&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cell (%1, %2) is outside the sheet</source>
        <translation>La cellule (%1, %2) est hors de la feuille</translation>
    </message>
    <message>
        <source>The document property &apos;%1&apos; is not kept</source>
        <translation>La propriété de document «&#xa0;%1&#xa0;» n&apos;est pas conservée</translation>
    </message>
    <message>
        <source>The workbook is closed</source>
        <translation>Le classeur est fermé</translation>
    </message>
    <message>
        <source>There is no active workbook</source>
        <translation>Aucun classeur n&apos;est actif</translation>
    </message>
    <message>
        <source>The workbook written by the spreadsheet library is not a valid archive.</source>
        <translation>Le classeur écrit par la bibliothèque de tableur n&apos;est pas une archive valide.</translation>
    </message>
</context>
</TS>
