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
    <name>Channels</name>
    <message>
        <source>acc X (g)</source>
        <translation>acc X (g)</translation>
    </message>
    <message>
        <source>acc Y (g)</source>
        <translation>acc Y (g)</translation>
    </message>
    <message>
        <source>acc Z (g)</source>
        <translation>acc Z (g)</translation>
    </message>
    <message>
        <source>gyro X (dps)</source>
        <translation>gyro X (°/s)</translation>
    </message>
    <message>
        <source>gyro Y (dps)</source>
        <translation>gyro Y (°/s)</translation>
    </message>
    <message>
        <source>gyro Z (dps)</source>
        <translation>gyro Z (°/s)</translation>
    </message>
    <message>
        <source>|a| (g)</source>
        <translation>|a| (g)</translation>
    </message>
    <message>
        <source>|ω| (dps)</source>
        <translation>|ω| (°/s)</translation>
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
        <source>Unexpected error.</source>
        <translation>Erreur inattendue.</translation>
    </message>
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
    <name>FileDialog</name>
    <message>
        <source>%1
This file does not exist.
Do you want to create it?</source>
        <translation>%1
Ce fichier n&apos;existe pas.
Voulez-vous le créer&#xa0;?</translation>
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
    <name>Messages</name>
    <message>
        <source>The sensor is not answering: check that it is switched on and in range, then try again</source>
        <translation>Le capteur ne répond pas&#xa0;: vérifiez qu&apos;il est allumé et à portée, puis réessayez</translation>
    </message>
    <message>
        <source>No Velkora USB dongle was found: plug it into a USB port, then try again</source>
        <translation>Aucun récepteur USB Velkora n&apos;a été trouvé&#xa0;: branchez-le sur un port USB, puis réessayez</translation>
    </message>
    <message>
        <source>The sensor&apos;s memory held no run: every value read back is 0. Record a run into its memory first (the chip button), then read it back.</source>
        <translation>La mémoire du capteur ne contenait aucune acquisition&#xa0;: toutes les valeurs relues valent 0. Enregistrez d&apos;abord une acquisition dans sa mémoire (le bouton à puce), puis relisez-la.</translation>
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
    <name>Print</name>
    <message>
        <source>The page could not be sent to the printer.</source>
        <translation>La page n&apos;a pas pu être envoyée à l&apos;imprimante.</translation>
    </message>
    <message>
        <source>The page could not be printed.</source>
        <translation>La page n&apos;a pas pu être imprimée.</translation>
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
    <name>SensorList</name>
    <message>
        <source>Sensors</source>
        <translation>Capteurs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Idx</source>
        <translation>N°</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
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
    <name>TBorderlessDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TModelPanel</name>
    <message>
        <source>dps</source>
        <translation>°/s</translation>
    </message>
    <message>
        <source>dps/s</source>
        <translation>°/s²</translation>
    </message>
    <message>
        <source>dps/s²</source>
        <translation>°/s³</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Channel modelled</source>
        <translation>Voie modélisée</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the model</source>
        <translation>Copier le modèle</translation>
    </message>
    <message>
        <source>Draw on the chart</source>
        <translation>Tracer sur le graphique</translation>
    </message>
    <message>
        <source>No samples on display.</source>
        <translation>Aucun échantillon affiché.</translation>
    </message>
    <message>
        <source>Fitting…</source>
        <translation>Modélisation…</translation>
    </message>
    <message numerus="yes">
        <source>%1, %2, %n samples, t from the first marker&apos;s sample</source>
        <translation>
            <numerusform>%1, %2, %n échantillon, t = 0 à l&apos;échantillon du premier curseur</numerusform>
            <numerusform>%1, %2, %n échantillons, t = 0 à l&apos;échantillon du premier curseur</numerusform>
        </translation>
    </message>
    <message>
        <source>No fit: %1.</source>
        <translation>Modélisation impossible&#xa0;: %1.</translation>
    </message>
    <message>
        <source>RMS = %1    R² = %2</source>
        <translation>RMS = %1    R² = %2</translation>
    </message>
</context>
<context>
    <name>TRestoreBar</name>
    <message>
        <source>Unsaved run</source>
        <translation>Acquisition non enregistrée</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open the unsaved run</source>
        <translation>Ouvrir l&apos;acquisition non enregistrée</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Discard the unsaved run</source>
        <translation>Abandonner l&apos;acquisition non enregistrée</translation>
    </message>
    <message>
        <source>Kept runs…</source>
        <translation>Acquisitions conservées…</translation>
    </message>
    <message>
        <source>Every unsaved run (Ctrl+Shift+K)</source>
        <translation>Toutes les acquisitions non enregistrées (Ctrl+Maj+K)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this message</source>
        <translation>Fermer ce message</translation>
    </message>
    <message>
        <source>%1 was not saved.</source>
        <translation>%1 n&apos;a pas été enregistrée.</translation>
    </message>
    <message numerus="yes">
        <source>%n more…</source>
        <translation>
            <numerusform>%n autre…</numerusform>
            <numerusform>%n autres…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmKeptRuns</name>
    <message>
        <source>Kept runs</source>
        <translation>Acquisitions conservées</translation>
    </message>
    <message>
        <source>Runs taken here and not saved yet, newest first. They stay until they are saved or discarded.</source>
        <translation>Acquisitions faites ici et pas encore enregistrées, la plus récente en tête. Elles restent là jusqu&apos;à ce qu&apos;elles soient enregistrées ou abandonnées.</translation>
    </message>
    <message>
        <source>Accelerations</source>
        <translation>Accélérations</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>Échantillons</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Save as…</source>
        <translation>&amp;Enregistrer sous…</translation>
    </message>
    <message>
        <source>&amp;Discard…</source>
        <translation>&amp;Abandonner…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1&#xa0;ko</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1&#xa0;Mo</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 on the disk</source>
        <translation>
            <numerusform>%n acquisition, %1 sur le disque</numerusform>
            <numerusform>%n acquisitions, %1 sur le disque</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Acceleration chart</source>
        <translation>Graphique des accélérations</translation>
    </message>
    <message>
        <source>Angular speed chart</source>
        <translation>Graphique des vitesses angulaires</translation>
    </message>
    <message>
        <source>Acceleration markers</source>
        <translation>Curseurs des accélérations</translation>
    </message>
    <message>
        <source>Angular speed markers</source>
        <translation>Curseurs des vitesses angulaires</translation>
    </message>
    <message>
        <source>Open a measurement file (Ctrl+O)</source>
        <translation>Ouvrir un fichier de mesures (Ctrl+O)</translation>
    </message>
    <message>
        <source>Save the measurement (Ctrl+S)</source>
        <translation>Enregistrer les mesures (Ctrl+S)</translation>
    </message>
    <message>
        <source>Print the active chart (Ctrl+P)</source>
        <translation>Imprimer le graphique actif (Ctrl+P)</translation>
    </message>
    <message>
        <source>Export the data as CSV</source>
        <translation>Exporter les données en CSV</translation>
    </message>
    <message>
        <source>Export the active chart as a picture</source>
        <translation>Exporter le graphique actif en image</translation>
    </message>
    <message>
        <source>Start or stop a run</source>
        <translation>Lancer ou arrêter une acquisition</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Acquisition</translation>
    </message>
    <message>
        <source>Total time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Total time in seconds</source>
        <translation>Durée totale en secondes</translation>
    </message>
    <message>
        <source>Record a run into the sensor&apos;s memory</source>
        <translation>Enregistrer une acquisition dans la mémoire du capteur</translation>
    </message>
    <message>
        <source>Read the sensor&apos;s memory back at the next run</source>
        <translation>Relire la mémoire du capteur à la prochaine acquisition</translation>
    </message>
    <message>
        <source>Vertical markers</source>
        <translation>Curseurs verticaux</translation>
    </message>
    <message>
        <source>Horizontal markers</source>
        <translation>Curseurs horizontaux</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Zoom on a rectangle of the active chart</source>
        <translation>Zoomer sur un rectangle du graphique actif</translation>
    </message>
    <message>
        <source>Show the whole run on the active chart</source>
        <translation>Afficher toute l&apos;acquisition sur le graphique actif</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>Projector view</source>
        <translation>Affichage vidéoprojecteur</translation>
    </message>
    <message>
        <source>Projector view: full screen, thick lines, large labels (F11)</source>
        <translation>Affichage vidéoprojecteur&#xa0;: plein écran, traits épais, grands libellés (F11)</translation>
    </message>
    <message>
        <source>Measurements between the vertical markers (F2)</source>
        <translation>Mesures entre les curseurs verticaux (F2)</translation>
    </message>
    <message>
        <source>Sensor parameters</source>
        <translation>Paramètres du capteur</translation>
    </message>
    <message>
        <source>Connect a sensor</source>
        <translation>Connecter un capteur</translation>
    </message>
    <message>
        <source>More commands: Measurements, projector view, sensor</source>
        <translation>Autres commandes&#xa0;: Mesures, affichage vidéoprojecteur, capteur</translation>
    </message>
    <message>
        <source>Markers </source>
        <translation>Curseurs </translation>
    </message>
    <message>
        <source>The markers&apos; values and their differences; click to make this chart the active one</source>
        <translation>Les valeurs des curseurs et leurs écarts&#xa0;; cliquer ici rend ce graphique actif</translation>
    </message>
    <message>
        <source>X acceleration</source>
        <translation>Accélération X</translation>
    </message>
    <message>
        <source>Y acceleration</source>
        <translation>Accélération Y</translation>
    </message>
    <message>
        <source>Z acceleration</source>
        <translation>Accélération Z</translation>
    </message>
    <message>
        <source>X angular speed</source>
        <translation>Vitesse angulaire X</translation>
    </message>
    <message>
        <source>Y angular speed</source>
        <translation>Vitesse angulaire Y</translation>
    </message>
    <message>
        <source>Z angular speed</source>
        <translation>Vitesse angulaire Z</translation>
    </message>
    <message>
        <source>Acceleration magnitude |a|</source>
        <translation>Norme de l&apos;accélération |a|</translation>
    </message>
    <message>
        <source>Angular speed magnitude |ω|</source>
        <translation>Norme de la vitesse angulaire |ω|</translation>
    </message>
    <message>
        <source>Note…</source>
        <translation>Note…</translation>
    </message>
    <message>
        <source>A note naming the run on display, such as &quot;Pendulum, group 3&quot;</source>
        <translation>Une note qui nomme l&apos;acquisition affichée, par exemple «&#xa0;Pendule, groupe 3&#xa0;»</translation>
    </message>
    <message>
        <source>Kept runs…	Ctrl+Shift+K</source>
        <translation>Acquisitions conservées…	Ctrl+Maj+K</translation>
    </message>
    <message>
        <source>Every run taken here and not saved yet</source>
        <translation>Toutes les acquisitions faites ici et pas encore enregistrées</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>The language will change the next time Velkora starts.</source>
        <translation>La langue changera au prochain démarrage de Velkora.</translation>
    </message>
    <message>
        <source>The file %1 was not opened: Velkora opens measurement files whose name ends in .vkr.</source>
        <translation>Le fichier %1 n&apos;a pas été ouvert&#xa0;: Velkora ouvre les fichiers de mesures dont le nom se termine par .vkr.</translation>
    </message>
    <message>
        <source>The disk is nearly full: the %1 unsaved runs kept take %2 GB. Save the ones you need and discard the others; none is removed without you.</source>
        <translation>Le disque est presque plein&#xa0;: les %1 acquisitions non enregistrées conservées occupent %2&#xa0;Go. Enregistrez celles qu&apos;il vous faut et abandonnez les autres&#xa0;; aucune n&apos;est supprimée sans vous.</translation>
    </message>
    <message>
        <source>The %1 unsaved runs kept take %2 GB. Save the ones you need and discard the others; none is removed without you.</source>
        <translation>Les %1 acquisitions non enregistrées conservées occupent %2&#xa0;Go. Enregistrez celles qu&apos;il vous faut et abandonnez les autres&#xa0;; aucune n&apos;est supprimée sans vous.</translation>
    </message>
    <message>
        <source>Discard this unsaved run? It cannot be brought back.</source>
        <translation>Abandonner cette acquisition non enregistrée&#xa0;? Elle ne pourra pas être récupérée.</translation>
    </message>
    <message>
        <source>Discard these %1 unsaved runs? It cannot be brought back.</source>
        <translation>Abandonner ces %1 acquisitions non enregistrées&#xa0;? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>%1 — nothing yet: record a run or open a file first</source>
        <translation>%1 — rien pour l&apos;instant&#xa0;: lancez d&apos;abord une acquisition ou ouvrez un fichier</translation>
    </message>
    <message>
        <source>The note is not kept for recovery after a crash: the journal folder %1 cannot be written. Save the run to keep it.</source>
        <translation>La note n&apos;est pas conservée pour une récupération après un plantage&#xa0;: le dossier des journaux %1 n&apos;est pas accessible en écriture. Enregistrez l&apos;acquisition pour la garder.</translation>
    </message>
    <message>
        <source>Run note</source>
        <translation>Note de l&apos;acquisition</translation>
    </message>
    <message>
        <source>A note naming this run (one line, up to 200 characters):</source>
        <translation>Une note qui nomme cette acquisition (une ligne, 200 caractères au plus)&#xa0;:</translation>
    </message>
    <message>
        <source>No sensor library is loaded: a run cannot be taken.</source>
        <translation>Aucune bibliothèque de capteur n&apos;est chargée&#xa0;: impossible de lancer une acquisition.</translation>
    </message>
    <message>
        <source>The sensor stopped answering after %1 samples. The run was stopped there.</source>
        <translation>Le capteur a cessé de répondre après %1 échantillons. L&apos;acquisition a été arrêtée là.</translation>
    </message>
</context>
<context>
    <name>TfrmMeasurements</name>
    <message>
        <source>Measurements</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>Run &amp;note</source>
        <translation>&amp;Note de l&apos;acquisition</translation>
    </message>
    <message>
        <source>Run note</source>
        <translation>Note de l&apos;acquisition</translation>
    </message>
    <message>
        <source>e.g. Pendulum, group 3</source>
        <translation>ex.&#xa0;: Pendule, groupe 3</translation>
    </message>
    <message>
        <source>Times between the markers</source>
        <translation>Temps entre les curseurs</translation>
    </message>
    <message>
        <source>Measures</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <source>at t1</source>
        <translation>en t1</translation>
    </message>
    <message>
        <source>at t2</source>
        <translation>en t2</translation>
    </message>
    <message>
        <source>slope (/s)</source>
        <translation>pente (/s)</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>moyenne</translation>
    </message>
    <message>
        <source>std</source>
        <translation>écart-type</translation>
    </message>
    <message>
        <source>integral</source>
        <translation>intégrale</translation>
    </message>
    <message>
        <source>in m/s or °</source>
        <translation>en m/s ou °</translation>
    </message>
    <message>
        <source>from the t1 value</source>
        <translation>de v − v(t1)</translation>
    </message>
    <message>
        <source>peak (Hz)</source>
        <translation>pic (Hz)</translation>
    </message>
    <message>
        <source>period (s)</source>
        <translation>période (s)</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>Save the measures</source>
        <translation>Enregistrer les mesures</translation>
    </message>
    <message>
        <source>No samples on display.</source>
        <translation>Aucun échantillon affiché.</translation>
    </message>
    <message numerus="yes">
        <source>t1 = %1 s (sample %2)    t2 = %3 s (sample %4)    Δt = %5 s    1/Δt = %6 Hz    %n samples</source>
        <translation>
            <numerusform>t1 = %1&#xa0;s (échantillon %2)    t2 = %3&#xa0;s (échantillon %4)    Δt = %5&#xa0;s    1/Δt = %6&#xa0;Hz    %n échantillon</numerusform>
            <numerusform>t1 = %1&#xa0;s (échantillon %2)    t2 = %3&#xa0;s (échantillon %4)    Δt = %5&#xa0;s    1/Δt = %6&#xa0;Hz    %n échantillons</numerusform>
        </translation>
    </message>
    <message>
        <source>Text (*.csv)|*.csv</source>
        <translation>Texte (*.csv)|*.csv</translation>
    </message>
</context>
<context>
    <name>TfrmParameters</name>
    <message>
        <source>Sensor parameters</source>
        <translation>Paramètres du capteur</translation>
    </message>
    <message>
        <source>Accelerometer</source>
        <translation>Accéléromètre</translation>
    </message>
    <message>
        <source>Step time</source>
        <translation>Pas d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>Step time in milliseconds</source>
        <translation>Pas d&apos;échantillonnage en millisecondes</translation>
    </message>
    <message>
        <source>From 5ms to 100ms</source>
        <translation>De 5 à 100&#xa0;ms</translation>
    </message>
    <message>
        <source>Close the sensor parameters</source>
        <translation>Fermer les paramètres du capteur</translation>
    </message>
</context>
<context>
    <name>TfrmTeskBT</name>
    <message>
        <source>Sensor connection</source>
        <translation>Connexion des capteurs</translation>
    </message>
    <message>
        <source>Close the sensor connection</source>
        <translation>Fermer la connexion des capteurs</translation>
    </message>
    <message>
        <source>Connections</source>
        <translation>Connexions</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Configuration (USB)</source>
        <translation>Configuration (USB)</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>Pairing mode</source>
        <translation>Mode appairage</translation>
    </message>
    <message>
        <source>Clear All Pairing</source>
        <translation>Tout désappairer</translation>
    </message>
    <message>
        <source> Serial Number: %1 - Name: %2</source>
        <translation> N° de série&#xa0;: %1 - Nom&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unknown option &apos;%1&apos; (see velkora --help)</source>
        <translation>option inconnue «&#xa0;%1&#xa0;» (voir velkora --help)</translation>
    </message>
    <message>
        <source>give one measurement file at most (see velkora --help)</source>
        <translation>donnez un fichier de mesures au plus (voir velkora --help)</translation>
    </message>
    <message>
        <source>Usage: velkora [FILE.vkr]
Records and charts the six signals of a wireless inertial sensor.

  FILE.vkr    a measurement file to open once the window is up; the name must end in .vkr
  --help      show this text
  --version   show the version

Environment:
  VELKORA_DEVICE_LIBRARY  the sensor library to load instead of the one installed with the program
  VELKORA_SIM_SPEED       time factor of the simulated sensor (0 answers every sample at once)

The toolkit&apos;s own options, such as -platform offscreen, are accepted too.
</source>
        <translation>Utilisation&#xa0;: velkora [FICHIER.vkr]
Enregistre et trace les six signaux d&apos;un capteur inertiel sans fil.

  FICHIER.vkr  un fichier de mesures à ouvrir une fois la fenêtre affichée&#xa0;; son nom doit se terminer par .vkr
  --help       affiche ce texte
  --version    affiche la version

Environnement&#xa0;:
  VELKORA_DEVICE_LIBRARY  la bibliothèque du capteur à charger au lieu de celle installée avec le programme
  VELKORA_SIM_SPEED       facteur de temps du capteur simulé (0 fournit tous les échantillons d&apos;un coup)

Les options de la bibliothèque graphique, comme -platform offscreen, sont aussi acceptées.
</translation>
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
<context>
    <name>velkora-export</name>
    <message>
        <source>Cannot create a temporary folder: %1.</source>
        <translation>Impossible de créer un dossier temporaire&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Standard output takes only csv, regressi and synchronie; give a file name for %1.</source>
        <translation>La sortie standard n&apos;accepte que csv, regressi et synchronie&#xa0;; indiquez un nom de fichier pour %1.</translation>
    </message>
    <message>
        <source>The workbook %1 must have a name ending in .xlsx.</source>
        <translation>Le nom du classeur %1 doit se terminer par .xlsx.</translation>
    </message>
    <message>
        <source>The output %1 is the input file itself.</source>
        <translation>La sortie %1 est le fichier d&apos;entrée lui-même.</translation>
    </message>
    <message>
        <source>Cannot read back %1.</source>
        <translation>Impossible de relire %1.</translation>
    </message>
    <message>
        <source>Cannot write to standard output: %1.</source>
        <translation>Impossible d&apos;écrire sur la sortie standard&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The file %1 is not a measurement file: its name must end in .vkr (.vkj for a run journal).</source>
        <translation>Le fichier %1 n&apos;est pas un fichier de mesures&#xa0;: son nom doit se terminer par .vkr (.vkj pour un journal d&apos;acquisition).</translation>
    </message>
    <message>
        <source>Cannot create %1: %2.</source>
        <translation>Impossible de créer %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot write the header of %1: %2.</source>
        <translation>Impossible d&apos;écrire l&apos;en-tête de %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file %1 holds no sample to measure.</source>
        <translation>Le fichier %1 ne contient aucun échantillon à mesurer.</translation>
    </message>
    <message>
        <source>Cannot write the measures of %1: %2.</source>
        <translation>Impossible d&apos;écrire les mesures de %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cannot write the fit of %1: %2.</source>
        <translation>Impossible d&apos;écrire l&apos;ajustement de %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Le fichier %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <source>The zoom window from %1 s to %2 s is empty or narrower than %3 s.</source>
        <translation>La fenêtre de zoom de %1&#xa0;s à %2&#xa0;s est vide ou plus étroite que %3&#xa0;s.</translation>
    </message>
    <message>
        <source>--info needs a file (see velkora-export --help)</source>
        <translation>--info demande un fichier (voir velkora-export --help)</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file %1 would overwrite %2, written for an earlier input.</source>
        <translation>Le fichier %1 écraserait %2, écrit pour une entrée précédente.</translation>
    </message>
    <message>
        <source>%1 of %2 files not exported</source>
        <translation>fichiers non exportés&#xa0;: %1 sur %2</translation>
    </message>
    <message>
        <source>%1 (see velkora-export --help)</source>
        <translation>%1 (voir velkora-export --help)</translation>
    </message>
    <message>
        <source>unknown format &apos;%1&apos;: use csv, regressi, synchronie, xlsx or bmp</source>
        <translation>format «&#xa0;%1&#xa0;» inconnu&#xa0;: utilisez csv, regressi, synchronie, xlsx ou bmp</translation>
    </message>
    <message>
        <source>%1 wants a number of seconds such as 1.5, not &apos;%2&apos;</source>
        <translation>%1 attend un nombre de secondes tel que 1.5, et non «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>%1 wants two times such as %2, not &apos;%3&apos;</source>
        <translation>%1 attend deux instants tels que %2, et non «&#xa0;%3&#xa0;»</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT in pixels, each from 1 to 8192, not &apos;%1&apos;</source>
        <translation>--size attend LARGEURxHAUTEUR en pixels, chacune de 1 à 8192, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--size wants WIDTHxHEIGHT in pixels, such as 683x226, not &apos;%1&apos;</source>
        <translation>--size attend LARGEURxHAUTEUR en pixels, par exemple 683x226, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--curves wants a list such as 0,2 or x,z; &apos;%1&apos; is not a curve</source>
        <translation>--curves attend une liste telle que 0,2 ou x,z&#xa0;; «&#xa0;%1&#xa0;» n&apos;est pas une courbe</translation>
    </message>
    <message>
        <source>--cursors wants v, h or vh, not &apos;%1&apos;</source>
        <translation>--cursors attend v, h ou vh, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>--chart wants acc or speed, not &apos;%1&apos;</source>
        <translation>--chart attend acc ou speed, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--out-dir needs a folder</source>
        <translation>--out-dir demande un dossier</translation>
    </message>
    <message>
        <source>--fit wants mean, line, parabola, sine, damped-sine or exponential, not &apos;%1&apos;</source>
        <translation>--fit attend mean, line, parabola, sine, damped-sine ou exponential, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>--channel wants ax, ay, az, gx, gy, gz, a or w, not &apos;%1&apos;</source>
        <translation>--channel attend ax, ay, az, gx, gy, gz, a ou w, et non «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option «&#xa0;%1&#xa0;» inconnue</translation>
    </message>
    <message>
        <source>--fit MODEL, --channel CH and --range T1,T2 go together</source>
        <translation>--fit MODÈLE, --channel VOIE et --range T1,T2 vont ensemble</translation>
    </message>
    <message>
        <source>--fit only reads files; it takes no --info, --measure, --format or --out-dir</source>
        <translation>--fit ne fait que lire des fichiers&#xa0;; il ne prend ni --info, ni --measure, ni --format, ni --out-dir</translation>
    </message>
    <message>
        <source>--fit needs a file</source>
        <translation>--fit demande un fichier</translation>
    </message>
    <message>
        <source>--name-by-identity names the files an export writes to --out-dir; give --format and --out-dir DIR</source>
        <translation>--name-by-identity nomme les fichiers qu&apos;un export écrit dans --out-dir&#xa0;; indiquez --format et --out-dir DOSSIER</translation>
    </message>
    <message>
        <source>--measure only reads files; it takes no --info, --format or --out-dir</source>
        <translation>--measure ne fait que lire des fichiers&#xa0;; il ne prend ni --info, ni --format, ni --out-dir</translation>
    </message>
    <message>
        <source>--measure needs a file</source>
        <translation>--measure demande un fichier</translation>
    </message>
    <message>
        <source>--info only reads files; it takes no --format or --out-dir</source>
        <translation>--info ne fait que lire des fichiers&#xa0;; il ne prend ni --format, ni --out-dir</translation>
    </message>
    <message>
        <source>no --format given</source>
        <translation>aucun --format indiqué</translation>
    </message>
    <message>
        <source>--to must be later than --from</source>
        <translation>--to doit être postérieur à --from</translation>
    </message>
    <message>
        <source>no input file given</source>
        <translation>aucun fichier d&apos;entrée indiqué</translation>
    </message>
    <message>
        <source>give an input file and an output file, or --out-dir</source>
        <translation>indiquez un fichier d&apos;entrée et un fichier de sortie, ou --out-dir</translation>
    </message>
    <message>
        <source>give one input and one output, or --out-dir for several inputs</source>
        <translation>indiquez une entrée et une sortie, ou --out-dir pour plusieurs entrées</translation>
    </message>
    <message>
        <source>Usage: velkora-export --format FORMAT [OPTIONS] INPUT.vkr OUTPUT
       velkora-export --format FORMAT [OPTIONS] --out-dir DIR INPUT.vkr...
       velkora-export --info INPUT.vkr
       velkora-export --measure T1,T2 INPUT.vkr...
       velkora-export --fit MODEL --channel CH --range T1,T2 INPUT.vkr...
Exports a Velkora measurement file with the program&apos;s own writers and charts.

Formats (--format):
  csv         table of ranks, time and the switched-on curves of the chart (decimal commas)
  regressi    Regressi file of the chart&apos;s first curve
  synchronie  Synchronie text file of the chart&apos;s first curve
  xlsx        workbook of the chart&apos;s first curve; OUTPUT must end in .xlsx
  bmp         picture of the chart, as the window shows it

Options:
  --chart acc|speed   the chart: accelerations (default) or angular speeds
  --curves LIST       its switched-on curves: 0,1,2 or x,y,z (default all; &quot;&quot; none)
  --from S, --to S    zoom window in seconds (default the whole run)
  --size WxH          chart size in pixels for bmp (default 683x226)
  --grid              grid shown (bmp)
  --cursors v|h|vh    vertical and/or horizontal markers shown (bmp)
  --out-dir DIR       export every input to DIR under its own name and the format&apos;s extension
  --name-by-identity  with --out-dir: name each output YYYY-MM-DD_HHMM_NOTE from its run&apos;s start
                      (local time there) and note, ASCII letters, digits, - and _ kept; a run
                      without a start keeps its file&apos;s name; a name taken gets -2, -3...: no
                      file is ever overwritten
  --info INPUT.vkr    print the file&apos;s header, one item a line, with the run&apos;s start and note
  --measure T1,T2     print, for each file, the samples nearest T1 and T2 (seconds) and for each
                      channel its values there, difference, slope, min, max, mean, std and
                      integrals between them: tab-separated, &quot;.&quot; decimals, shortest exact numbers
  --fit MODEL         fit MODEL (mean, line, parabola, sine, damped-sine, exponential) by least
  --channel CH        squares to channel CH (ax ay az gx gy gz; a, w: the magnitudes) between the
  --range T1,T2       samples nearest T1 and T2, time counted from the first of them; prints each
                      parameter with its standard uncertainty and unit, the RMS and R², one item a
                      line (&quot;param T 1.2034 0.0004 s&quot;), or &quot;error WHY&quot; for a fit that fails
  --help, --version

OUTPUT &quot;-&quot; writes csv, regressi and synchronie to standard output. A bad file or option
writes nothing and exits with a non-zero status; with --out-dir the other files are still
exported.

A run journal (.vkj, kept in ~/.local/state/velkora for each run until it is saved) is read
wherever a .vkr is, as the file a save right after its run would have written.
</source>
        <translation>Utilisation&#xa0;: velkora-export --format FORMAT [OPTIONS] FICHIER.vkr SORTIE
              velkora-export --format FORMAT [OPTIONS] --out-dir DOSSIER FICHIER.vkr...
              velkora-export --info FICHIER.vkr
              velkora-export --measure T1,T2 FICHIER.vkr...
              velkora-export --fit MODÈLE --channel VOIE --range T1,T2 FICHIER.vkr...
Exporte un fichier de mesures Velkora avec les fonctions d&apos;écriture et les graphiques du programme.

Formats (--format)&#xa0;:
  csv         tableau des rangs, du temps et des courbes activées du graphique (virgules décimales)
  regressi    fichier Regressi de la première courbe du graphique
  synchronie  fichier texte Synchronie de la première courbe du graphique
  xlsx        classeur de la première courbe du graphique&#xa0;; SORTIE doit se terminer par .xlsx
  bmp         image du graphique, telle que la fenêtre l&apos;affiche

Options&#xa0;:
  --chart acc|speed   le graphique&#xa0;: accélérations (par défaut) ou vitesses angulaires
  --curves LISTE      ses courbes activées&#xa0;: 0,1,2 ou x,y,z (par défaut toutes&#xa0;; &quot;&quot; aucune)
  --from S, --to S    fenêtre de zoom en secondes (par défaut toute l&apos;acquisition)
  --size LxH          taille du graphique en pixels pour bmp (par défaut 683x226)
  --grid              grille affichée (bmp)
  --cursors v|h|vh    curseurs verticaux et/ou horizontaux affichés (bmp)
  --out-dir DOSSIER   exporte chaque entrée dans DOSSIER sous son nom, avec l&apos;extension du format
  --name-by-identity  avec --out-dir&#xa0;: nomme chaque sortie AAAA-MM-JJ_HHMM_NOTE d&apos;après le début
                      de son acquisition (à l&apos;heure locale du lieu) et sa note, en gardant les
                      lettres ASCII, les chiffres, - et _&#xa0;; une acquisition sans début garde le nom
                      de son fichier&#xa0;; un nom déjà pris reçoit -2, -3...&#xa0;: aucun fichier n&apos;est
                      jamais écrasé
  --info FICHIER.vkr  affiche l&apos;en-tête du fichier, un élément par ligne, avec le début de
                      l&apos;acquisition et sa note
  --measure T1,T2     affiche, pour chaque fichier, les échantillons les plus proches de T1 et T2
                      (en secondes) et, pour chaque voie, ses valeurs en ces points, leur
                      différence, la pente, le minimum, le maximum, la moyenne, l&apos;écart-type et les
                      intégrales entre eux&#xa0;: champs séparés par des tabulations, décimales avec
                      «&#xa0;.&#xa0;», nombres exacts les plus courts
  --fit MODÈLE        ajuste MODÈLE (mean, line, parabola, sine, damped-sine, exponential) par la
  --channel VOIE      méthode des moindres carrés à la voie VOIE (ax ay az gx gy gz&#xa0;; a, w&#xa0;: les
  --range T1,T2       normes) entre les échantillons les plus proches de T1 et T2, le temps étant
                      compté à partir du premier d&apos;entre eux&#xa0;; affiche chaque paramètre avec son
                      incertitude-type et son unité, l&apos;écart quadratique moyen (rms) et R², un
                      élément par ligne («&#xa0;param T 1.2034 0.0004 s&#xa0;»), ou «&#xa0;error RAISON&#xa0;»
                      pour un ajustement impossible
  --help, --version

Une SORTIE «&#xa0;-&#xa0;» écrit csv, regressi et synchronie sur la sortie standard. Avec un fichier ou
une option incorrects, rien n&apos;est écrit et la commande se termine avec un code non nul&#xa0;; avec
--out-dir, les autres fichiers sont tout de même exportés.

Un journal d&apos;acquisition (.vkj, gardé dans ~/.local/state/velkora pour chaque acquisition jusqu&apos;à
son enregistrement) se lit partout où un .vkr se lit, comme le fichier qu&apos;un enregistrement juste
après l&apos;acquisition aurait écrit.
</translation>
    </message>
</context>
</TS>
