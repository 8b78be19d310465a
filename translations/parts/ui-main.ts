<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Errors</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Erreur inattendue.</translation>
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
Voulez-vous le créer ?</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The sensor is not answering: check that it is switched on and in range, then try again</source>
        <translation>Le capteur ne répond pas : vérifiez qu&apos;il est allumé et à portée, puis réessayez</translation>
    </message>
    <message>
        <source>No Velkora USB dongle was found: plug it into a USB port, then try again</source>
        <translation>Aucun récepteur USB Velkora n&apos;a été trouvé : branchez-le sur un port USB, puis réessayez</translation>
    </message>
    <message>
        <source>The sensor&apos;s memory held no run: every value read back is 0. Record a run into its memory first (the chip button), then read it back.</source>
        <translation>La mémoire du capteur ne contenait aucune acquisition : toutes les valeurs relues valent 0. Enregistrez d&apos;abord une acquisition dans sa mémoire (le bouton à puce), puis relisez-la.</translation>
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
    <name>TBorderlessDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>Affichage vidéoprojecteur : plein écran, traits épais, grands libellés (F11)</translation>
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
        <translation>Autres commandes : Mesures, affichage vidéoprojecteur, capteur</translation>
    </message>
    <message>
        <source>Markers </source>
        <translation>Curseurs </translation>
    </message>
    <message>
        <source>The markers&apos; values and their differences; click to make this chart the active one</source>
        <translation>Les valeurs des curseurs et leurs écarts ; cliquer ici rend ce graphique actif</translation>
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
        <translation>Une note qui nomme l&apos;acquisition affichée, par exemple « Pendule, groupe 3 »</translation>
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
        <translation>Le fichier %1 n&apos;a pas été ouvert : Velkora ouvre les fichiers de mesures dont le nom se termine par .vkr.</translation>
    </message>
    <message>
        <source>The disk is nearly full: the %1 unsaved runs kept take %2 GB. Save the ones you need and discard the others; none is removed without you.</source>
        <translation>Le disque est presque plein : les %1 acquisitions non enregistrées conservées occupent %2 Go. Enregistrez celles qu&apos;il vous faut et abandonnez les autres ; aucune n&apos;est supprimée sans vous.</translation>
    </message>
    <message>
        <source>The %1 unsaved runs kept take %2 GB. Save the ones you need and discard the others; none is removed without you.</source>
        <translation>Les %1 acquisitions non enregistrées conservées occupent %2 Go. Enregistrez celles qu&apos;il vous faut et abandonnez les autres ; aucune n&apos;est supprimée sans vous.</translation>
    </message>
    <message>
        <source>Discard this unsaved run? It cannot be brought back.</source>
        <translation>Abandonner cette acquisition non enregistrée ? Elle ne pourra pas être récupérée.</translation>
    </message>
    <message>
        <source>Discard these %1 unsaved runs? It cannot be brought back.</source>
        <translation>Abandonner ces %1 acquisitions non enregistrées ? Elles ne pourront pas être récupérées.</translation>
    </message>
    <message>
        <source>%1 — nothing yet: record a run or open a file first</source>
        <translation>%1 — rien pour l&apos;instant : lancez d&apos;abord une acquisition ou ouvrez un fichier</translation>
    </message>
    <message>
        <source>The note is not kept for recovery after a crash: the journal folder %1 cannot be written. Save the run to keep it.</source>
        <translation>La note n&apos;est pas conservée pour une récupération après un plantage : le dossier des journaux %1 n&apos;est pas accessible en écriture. Enregistrez l&apos;acquisition pour la garder.</translation>
    </message>
    <message>
        <source>Run note</source>
        <translation>Note de l&apos;acquisition</translation>
    </message>
    <message>
        <source>A note naming this run (one line, up to 200 characters):</source>
        <translation>Une note qui nomme cette acquisition (une ligne, 200 caractères au plus) :</translation>
    </message>
    <message>
        <source>No sensor library is loaded: a run cannot be taken.</source>
        <translation>Aucune bibliothèque de capteur n&apos;est chargée : impossible de lancer une acquisition.</translation>
    </message>
    <message>
        <source>The sensor stopped answering after %1 samples. The run was stopped there.</source>
        <translation>Le capteur a cessé de répondre après %1 échantillons. L&apos;acquisition a été arrêtée là.</translation>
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
        <translation>De 5 à 100 ms</translation>
    </message>
    <message>
        <source>Close the sensor parameters</source>
        <translation>Fermer les paramètres du capteur</translation>
    </message>
</context>
<context>
    <name>Usage</name>
    <message>
        <source>unknown option &apos;%1&apos; (see velkora --help)</source>
        <translation>option inconnue « %1 » (voir velkora --help)</translation>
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
        <translation>Usage : velkora [FICHIER.vkr]
Enregistre et trace les six signaux d&apos;un capteur inertiel sans fil.

  FICHIER.vkr  un fichier de mesures à ouvrir une fois la fenêtre affichée ; son nom doit se terminer par .vkr
  --help       affiche ce texte
  --version    affiche la version

Environnement :
  VELKORA_DEVICE_LIBRARY  la bibliothèque du capteur à charger au lieu de celle installée avec le programme
  VELKORA_SIM_SPEED       facteur de temps du capteur simulé (0 fournit tous les échantillons d&apos;un coup)

Les options de la bibliothèque graphique, comme -platform offscreen, sont aussi acceptées.
</translation>
    </message>
</context>
</TS>
