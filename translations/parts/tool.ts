<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
