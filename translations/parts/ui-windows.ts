<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
</TS>
