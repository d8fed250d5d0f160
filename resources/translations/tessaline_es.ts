<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The window shows the language chosen from its next start.</source>
        <translation>La ventana mostrará el idioma elegido a partir del próximo inicio.</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Como el sistema</translation>
    </message>
</context>
<context>
    <name>Operator</name>
    <message>
        <source>%1 Pilot1</source>
        <translation>%1 Piloto1</translation>
    </message>
    <message>
        <source>%1 Pilot2</source>
        <translation>%1 Piloto2</translation>
    </message>
    <message>
        <source>%1: %2 is out of range</source>
        <translation>%1: %2 está fuera de rango</translation>
    </message>
    <message>
        <source>the field is empty</source>
        <translation>el campo está vacío</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Banda baja</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Banda alta</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>%1 a %2 MHz</translation>
    </message>
    <message>
        <source>Error %1 freq.: %2. Type MHz from %3, with &quot;.&quot; or &quot;,&quot; before at most three decimals.</source>
        <translation>Error en la frecuencia de %1: %2. Escriba MHz de %3, con &quot;.&quot; o &quot;,&quot; antes de tres decimales como máximo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency</source>
        <translation>&quot;%1&quot; no es una frecuencia</translation>
    </message>
    <message>
        <source>%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead.</source>
        <translation>%1: %2 MHz está fuera de %3; se ofrece en su lugar el límite más cercano, %4 MHz.</translation>
    </message>
    <message>
        <source>Type dBmV from 10.0 to 30.0 in steps of %1, with &quot;.&quot; or &quot;,&quot; before the decimals.</source>
        <translation>Escriba dBmV de 10.0 a 30.0 en pasos de %1, con &quot;.&quot; o &quot;,&quot; antes de los decimales.</translation>
    </message>
    <message>
        <source>%1 Level</source>
        <translation>%1 Nivel</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1: %2. %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a level</source>
        <translation>&quot;%1&quot; no es un nivel</translation>
    </message>
    <message>
        <source>%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, is offered instead.</source>
        <translation>%1: %2 dBmV está fuera de 10.0 a 30.0 dBmV; se ofrece en su lugar el límite más cercano, %3 dBmV.</translation>
    </message>
    <message>
        <source>%1: %2 dBmV is not a level this generator can hold: it sets levels in steps of %3 dBmV.</source>
        <translation>%1: %2 dBmV no es un nivel que este generador pueda guardar: ajusta los niveles en pasos de %3 dBmV.</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Norma de TV</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>sin selección</translation>
    </message>
    <message>
        <source>%1 Channel/Freq</source>
        <translation>%1 Canal/Frecuencia</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>elemento %1</translation>
    </message>
    <message>
        <source>%1 Code</source>
        <translation>%1 Código</translation>
    </message>
    <message>
        <source>%1 dBmV</source>
        <translation>%1 dBmV</translation>
    </message>
    <message>
        <source>Load frequency list</source>
        <translation>Cargar lista de frecuencias</translation>
    </message>
    <message>
        <source>Data receive complete</source>
        <translation>Datos recibidos</translation>
    </message>
    <message>
        <source>Data send complete</source>
        <translation>Datos enviados</translation>
    </message>
    <message>
        <source>Receive device echo complete</source>
        <translation>Eco del dispositivo recibido</translation>
    </message>
    <message>
        <source>Error get device echo</source>
        <translation>Error al recibir el eco del dispositivo</translation>
    </message>
    <message>
        <source>Error get device echo.</source>
        <translation>Error al recibir el eco del dispositivo.</translation>
    </message>
    <message>
        <source>Time out operation.</source>
        <translation>Tiempo de espera agotado.</translation>
    </message>
    <message>
        <source>Operation abandoned.</source>
        <translation>Operación abandonada.</translation>
    </message>
    <message>
        <source>Error operation.</source>
        <translation>Error en la operación.</translation>
    </message>
    <message>
        <source>Error set frequency!</source>
        <translation>¡Error al ajustar la frecuencia!</translation>
    </message>
    <message>
        <source>- Customized -</source>
        <translation>- Personalizado -</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but this user may not open it. %2</source>
        <translation>%1: se ve un generador, pero este usuario no puede abrirlo. %2</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but it cannot be opened. %2</source>
        <translation>%1: se ve un generador, pero no se puede abrir. %2</translation>
    </message>
    <message>
        <source>%1: the generator %2 answers.</source>
        <translation>%1: el generador %2 responde.</translation>
    </message>
    <message>
        <source>%1: a device with the generator&apos;s IDs opens but does not answer as a generator (%2). It may be another board with these generic IDs, or the generator needs plugging in again.</source>
        <translation>%1: un dispositivo con los ID del generador se abre pero no responde como generador (%2). Puede ser otra placa con estos ID genéricos, o hay que volver a conectar el generador.</translation>
    </message>
    <message>
        <source>No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.</source>
        <translation>No se ve ningún dispositivo 04d8:003f: el generador no está conectado, o su cable o hub no lo conecta.</translation>
    </message>
    <message>
        <source>%1: the device with the generator&apos;s IDs cannot be opened.</source>
        <translation>%1: no se puede abrir el dispositivo con los ID del generador.</translation>
    </message>
    <message>
        <source>%1: the device has the generator&apos;s IDs but did not answer as a generator.</source>
        <translation>%1: el dispositivo tiene los ID del generador pero no respondió como generador.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Encendida</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagada</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>valor %1</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>%1 On/Off</source>
        <translation>%1 Encendida/Apagada</translation>
    </message>
    <message>
        <source>Written and confirmed</source>
        <translation>Escrito y confirmado</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>No hay ningún generador conectado.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; the change was not confirmed.</source>
        <translation>El generador respondió con el comando %1 en lugar de sus ajustes; el cambio no se confirmó.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; nothing was sent.</source>
        <translation>El generador respondió con el comando %1 en lugar de sus ajustes; no se envió nada.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; the change was not confirmed.</source>
        <translation>El dispositivo respondió con la propia solicitud en lugar de sus ajustes: no es un generador; el cambio no se confirmó.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; nothing was sent.</source>
        <translation>El dispositivo respondió con la propia solicitud en lugar de sus ajustes: no es un generador; no se envió nada.</translation>
    </message>
    <message>
        <source>The generator&apos;s settings were changed elsewhere since they were read. What it holds now is shown; nothing was sent.</source>
        <translation>Los ajustes del generador se cambiaron en otro lugar desde que se leyeron. Se muestra lo que guarda ahora; no se envió nada.</translation>
    </message>
    <message>
        <source>The last change was not confirmed. What the generator holds is shown now; nothing was sent.</source>
        <translation>El último cambio no se confirmó. Ahora se muestra lo que guarda el generador; no se envió nada.</translation>
    </message>
    <message>
        <source>The generator holds %1 %2; %3 was sent.</source>
        <translation>El generador guarda %1 %2; se envió %3.</translation>
    </message>
    <message>
        <source>The last change was not confirmed</source>
        <translation>El último cambio no se confirmó</translation>
    </message>
    <message>
        <source>%1: the device did not answer as a generator.</source>
        <translation>%1: el dispositivo no respondió como generador.</translation>
    </message>
    <message>
        <source>%1 The arrows step only from a level that can be sent; nothing was sent.</source>
        <translation>%1 Las flechas solo cambian el nivel a partir de uno que se pueda enviar; no se envió nada.</translation>
    </message>
    <message>
        <source>%1: the generator&apos;s code byte %2 is none of the codes 1 to 4; choose a code for the new channel. Nothing was sent.</source>
        <translation>%1: el byte de código %2 del generador no es ninguno de los códigos 1 a 4; elija un código para el nuevo canal. No se envió nada.</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Generator %1 at %2 is now in use instead of %3.</source>
        <translation>Ahora se usa el generador %1 en %2 en lugar de %3.</translation>
    </message>
    <message>
        <source>Writing to the generator failed: %1</source>
        <translation>Falló la escritura en el generador: %1</translation>
    </message>
    <message>
        <source>The generator is settling after an answer that did not come in time; nothing was sent. Try again in a moment.</source>
        <translation>El generador se está estabilizando tras una respuesta que no llegó a tiempo; no se envió nada. Vuelva a intentarlo en un momento.</translation>
    </message>
    <message>
        <source>last record failed, done again</source>
        <translation>el último registro falló, se hace de nuevo</translation>
    </message>
    <message>
        <source>other profile, done again</source>
        <translation>otro perfil, se hace de nuevo</translation>
    </message>
    <message>
        <source>confirmed already, done again</source>
        <translation>ya confirmado, se hace de nuevo</translation>
    </message>
    <message>
        <source>confirmed already</source>
        <translation>ya confirmado</translation>
    </message>
    <message>
        <source>Another program is working with the generator; nothing was sent. Try again in a moment.</source>
        <translation>Otro programa está trabajando con el generador; no se envió nada. Vuelva a intentarlo en un momento.</translation>
    </message>
    <message>
        <source>The generator cannot be reserved for this program: %1 Nothing was sent.</source>
        <translation>No se puede reservar el generador para este programa: %1 No se envió nada.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: el generador tiene %2; el perfil tiene %3.</translation>
    </message>
    <message>
        <source>not in plan</source>
        <translation>no está en el plan</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tessaline cannot start. %1</source>
        <translation>Tessaline no puede iniciarse. %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>tessaline::BandChart</name>
    <message>
        <source>Band chart: %1</source>
        <translation>Gráfico de bandas: %1</translation>
    </message>
    <message>
        <source>customized frequencies</source>
        <translation>frecuencias personalizadas</translation>
    </message>
    <message>
        <source>no channel</source>
        <translation>sin canal</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>canal %1</translation>
    </message>
    <message>
        <source>channel %1, code %2 (%3)</source>
        <translation>canal %1, código %2 (%3)</translation>
    </message>
    <message>
        <source>no level</source>
        <translation>sin nivel</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Pilot1 %1, Pilot2 %2</source>
        <translation>Piloto1 %1, Piloto2 %2</translation>
    </message>
    <message>
        <source>held by the generator</source>
        <translation>guardado en el generador</translation>
    </message>
    <message>
        <source>shown in the window, not confirmed by the generator</source>
        <translation>mostrado en la ventana, no confirmado por el generador</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Gráfico de bandas</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz</source>
        <translation>%1 %2 - %3 MHz</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz, off</source>
        <translation>%1 %2 - %3 MHz, apagada</translation>
    </message>
    <message>
        <source>Solid: held by the generator.  Dashed: shown, not yet confirmed.  Grey: band off.  Keys L, H, B: zoom.</source>
        <translation>Continuo: en el generador.  Discontinuo: mostrado, sin confirmar.  Gris: banda apagada.  Teclas L, H, B: zoom.</translation>
    </message>
    <message>
        <source>Zoom: %1 (key %2)</source>
        <translation>Zoom: %1 (tecla %2)</translation>
    </message>
    <message>
        <source>Both bands</source>
        <translation>Ambas bandas</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Banda baja</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Banda alta</translation>
    </message>
    <message>
        <source>%1 on, %2: %3, %4, %5</source>
        <translation>%1 encendida, %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 off, %2: %3, %4, %5</source>
        <translation>%1 apagada, %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, on
%7</source>
        <translation>%1 Piloto%2: %3 MHz
%4
%5
Nivel %6, encendida
%7</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, off
%7</source>
        <translation>%1 Piloto%2: %3 MHz
%4
%5
Nivel %6, apagada
%7</translation>
    </message>
</context>
<context>
    <name>tessaline::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Settings (*.json)</source>
        <translation>Ajustes (*.json)</translation>
    </message>
    <message>
        <source>Records (*.csv *.jsonl *.xlsx)</source>
        <translation>Registros (*.csv *.jsonl *.xlsx)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Guardado en %1.</translation>
    </message>
</context>
<context>
    <name>tessaline::HelpWindow</name>
    <message>
        <source>The menu</source>
        <translation>El menú</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>La barra de estado</translation>
    </message>
    <message>
        <source>The lamp turns amber when the generator in use stops answering. The window reads the generator every 2 seconds, so a change made elsewhere shows within 2 seconds.</source>
        <translation>La lámpara se pone ámbar cuando el generador en uso deja de responder. La ventana lee el generador cada 2 segundos, así que un cambio hecho en otro lugar aparece en 2 segundos.</translation>
    </message>
    <message>
        <source>Beside the lamp stand the generator in use, by its serial and hardware, and then what the last action came to.</source>
        <translation>Junto a la lámpara aparecen el generador en uso, con su número de serie y su hardware, y después el resultado de la última acción.</translation>
    </message>
    <message>
        <source>Where files go</source>
        <translation>Dónde van los archivos</translation>
    </message>
    <message>
        <source>Settings files, records and settings sheets go where you save them. The window keeps its place and language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli simulator show lists them.</source>
        <translation>Los archivos de ajustes, los registros y las hojas de ajustes van donde usted los guarde. La ventana guarda su posición e idioma en %1. Los generadores simulados de --simulate están en su carpeta de ejecución; tessaline-cli simulator show los muestra.</translation>
    </message>
    <message>
        <source>Tessaline help</source>
        <translation>Ayuda de Tessaline</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why no generator is found, the generator in use, the language and this help.</source>
        <translation>Haga clic derecho en la ventana (o pulse Mayús+F10) para abrir su menú: leer de nuevo los ajustes, guardarlos en un archivo o aplicar un archivo, deshacer la última escritura, una hoja de ajustes (PDF), el gráfico de bandas, la línea de producción, por qué no se encuentra ningún generador, el generador en uso, el idioma y esta ayuda.</translation>
    </message>
    <message>
        <source>Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production line, F1 opens this help.</source>
        <translation>Tab recorre los controles; Intro envía un nivel o piloto escrito; las flechas cambian una lista o el nivel paso a paso. F5 lee de nuevo los ajustes, Ctrl+S los guarda en un archivo, Ctrl+O aplica un archivo, Ctrl+Z deshace la última escritura (en un campo, lo escrito allí), Ctrl+B abre el gráfico de bandas, Esc detiene la línea de producción, F1 abre esta ayuda.</translation>
    </message>
    <message>
        <source>The lamp is lime while a generator is in use and red while none is. While none is in use, a click on the status bar tells why no generator is found.</source>
        <translation>El indicador está verde lima mientras se usa un generador y rojo mientras no hay ninguno. Mientras no se usa ninguno, un clic en la barra de estado explica por qué no se encuentra ningún generador.</translation>
    </message>
</context>
<context>
    <name>tessaline::OutcomeNotice</name>
    <message>
        <source>Changed elsewhere</source>
        <translation>Cambiado en otro lugar</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>No confirmado</translation>
    </message>
    <message>
        <source>No generator</source>
        <translation>Sin generador</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>No enviado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>tessaline::ProductionLineMode</name>
    <message>
        <source>Production line: record file</source>
        <translation>Línea de producción: archivo de registro</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The production line was not started: %1</source>
        <translation>La línea de producción no se inició: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenida</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 confirmado</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 falló: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 confirmed</source>
        <translation>%1 hechos, %2 confirmados</translation>
    </message>
    <message>
        <source>%1; plug in a generator</source>
        <translation>%1; conecte generador</translation>
    </message>
    <message>
        <source>%1; last %2</source>
        <translation>%1; último %2</translation>
    </message>
    <message>
        <source>Production line</source>
        <translation>Línea de producción</translation>
    </message>
    <message>
        <source>Generators done</source>
        <translation>Generadores hechos</translation>
    </message>
    <message>
        <source>Profile: %1
Record: %2</source>
        <translation>Perfil: %1
Registro: %2</translation>
    </message>
    <message>
        <source>started</source>
        <translation>iniciada</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1 omitido: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The production line stopped: the record is incomplete: %1 is not in it. %2</source>
        <translation>La línea de producción se detuvo: el registro está incompleto: %1 no figura en él. %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falló</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Production line: profile, or plan (.csv)</source>
        <translation>Línea de producción: perfil o plan (.csv)</translation>
    </message>
    <message>
        <source>Write the profile to each generator? No: each generator is only compared with its profile, and nothing is written.</source>
        <translation>¿Escribir el perfil en cada generador? No: cada generador solo se compara con su perfil y no se escribe nada.</translation>
    </message>
    <message>
        <source>Generators are plugged in already: %1. Include them in the line?</source>
        <translation>Ya hay generadores conectados: %1. ¿Incluirlos en la línea?</translation>
    </message>
    <message>
        <source>%1 left alone: plugged in before the start</source>
        <translation>%1 sin tocar: conectado antes del inicio</translation>
    </message>
    <message>
        <source>%1 not in plan</source>
        <translation>%1 no está en el plan</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 coincide</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 difiere</translation>
    </message>
    <message>
        <source>%1 differs: %2</source>
        <translation>%1 difiere: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 match</source>
        <translation>%1 hechos, %2 coinciden</translation>
    </message>
    <message>
        <source>Plan: %1
Record: %2</source>
        <translation>Plan: %1
Registro: %2</translation>
    </message>
    <message>
        <source>Rows in the plan: %1, a profile per serial</source>
        <translation>Filas del plan: %1, un perfil por número de serie</translation>
    </message>
    <message>
        <source>Verify only: nothing is written.</source>
        <translation>Solo verificar: no se escribe nada.</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileCompare</name>
    <message>
        <source>Compare with profile</source>
        <translation>Comparar con perfil</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The generator was not compared with %1: %2</source>
        <translation>El generador no se comparó con %1: %2</translation>
    </message>
    <message>
        <source>The generator holds the profile %1.</source>
        <translation>El generador tiene el perfil %1.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1; nothing was sent:
%2</source>
        <translation>El generador difiere del perfil %1; no se envió nada:
%2</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileFiles</name>
    <message>
        <source>The settings cannot be saved as a profile: %1</source>
        <translation>Los ajustes no se pueden guardar como perfil: %1</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>Guardar ajustes en archivo</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>No se pudieron guardar los ajustes en %1: %2</translation>
    </message>
    <message>
        <source>Apply settings from file</source>
        <translation>Aplicar ajustes desde archivo</translation>
    </message>
    <message>
        <source>The settings in %1 were not applied: %2</source>
        <translation>Los ajustes de %1 no se aplicaron: %2</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Abrir perfil</translation>
    </message>
    <message>
        <source>The generator holds the settings in %1 already; nothing was sent.</source>
        <translation>El generador ya tiene los ajustes de %1; no se envió nada.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: el generador tiene %2; el perfil tiene %3.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1:
%2

Write the profile to it?</source>
        <translation>El generador difiere del perfil %1:
%2

¿Escribir el perfil en él?</translation>
    </message>
</context>
<context>
    <name>tessaline::RecentProfiles</name>
    <message>
        <source>No recent profiles</source>
        <translation>No hay perfiles recientes</translation>
    </message>
</context>
<context>
    <name>tessaline::SettingsSheet</name>
    <message>
        <source>Low band</source>
        <translation>Banda baja</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Banda alta</translation>
    </message>
    <message>
        <source>On/off</source>
        <translation>Encendida/apagada</translation>
    </message>
    <message>
        <source>on</source>
        <translation>encendida</translation>
    </message>
    <message>
        <source>off</source>
        <translation>apagada</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Level (dBmV)</source>
        <translation>Nivel (dBmV)</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>N.º de serie</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Norma de TV</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Eco</translation>
    </message>
    <message>
        <source>Pilot1 (MHz)</source>
        <translation>Piloto1 (MHz)</translation>
    </message>
    <message>
        <source>Pilot2 (MHz)</source>
        <translation>Piloto2 (MHz)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>confirmed: the generator&apos;s echo carried every field written</source>
        <translation>confirmado: el eco del generador contenía todos los campos escritos</translation>
    </message>
    <message>
        <source>not confirmed: read from the generator; no write of these settings was confirmed by its echo</source>
        <translation>no confirmado: leído del generador; ninguna escritura de estos ajustes fue confirmada por su eco</translation>
    </message>
    <message>
        <source>Tessaline settings sheet</source>
        <translation>Hoja de ajustes de Tessaline</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>No se puede escribir %1</translation>
    </message>
    <message>
        <source>%1 could not be completed</source>
        <translation>No se pudo completar %1</translation>
    </message>
    <message>
        <source>Save settings sheet</source>
        <translation>Guardar hoja de ajustes</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>No settings sheet was saved: %1</source>
        <translation>No se guardó ninguna hoja de ajustes: %1</translation>
    </message>
    <message>
        <source>Settings sheet: the job</source>
        <translation>Hoja de ajustes: el trabajo</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Emplazamiento</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nodo</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>desconocido (%1)</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
</context>
<context>
    <name>tessaline::StatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Barra de estado</translation>
    </message>
</context>
<context>
    <name>tessaline::T_frmMain</name>
    <message>
        <source>To try the window without a generator, start it on the simulated bench: tessaline --simulate</source>
        <translation>Para probar la ventana sin generador, iníciela con el banco simulado: tessaline --simulate</translation>
    </message>
    <message>
        <source>Tessaline (simulated)</source>
        <translation>Tessaline (simulado)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Apagada</translation>
    </message>
    <message>
        <source>TV standard:</source>
        <translation>Norma TV:</translation>
    </message>
    <message>
        <source> Low band &lt; 300MHz </source>
        <translation> Banda baja &lt; 300MHz </translation>
    </message>
    <message>
        <source> High band &gt; 300MHz </source>
        <translation> Banda alta &gt; 300MHz </translation>
    </message>
    <message>
        <source>Channel/Freq:</source>
        <translation>Canal/Frec.:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>Pilot1, MHz:</source>
        <translation>Piloto1, MHz:</translation>
    </message>
    <message>
        <source>Pilot2, MHz:</source>
        <translation>Piloto2, MHz:</translation>
    </message>
    <message>
        <source>Level, dBmV:</source>
        <translation>Nivel, dBmV:</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Norma de TV</translation>
    </message>
    <message>
        <source>Changing the standard switches both bands off</source>
        <translation>Cambiar la norma apaga ambas bandas</translation>
    </message>
    <message>
        <source>code %1: %2</source>
        <translation>código %1: %2</translation>
    </message>
    <message>
        <source>%1 on/off</source>
        <translation>%1 encendida/apagada</translation>
    </message>
    <message>
        <source>%1 channel</source>
        <translation>%1 canal</translation>
    </message>
    <message>
        <source>%1 code</source>
        <translation>%1 código</translation>
    </message>
    <message>
        <source>Offsets of the two pilots from the channel: %1</source>
        <translation>Desplazamientos de los dos pilotos respecto al canal: %1</translation>
    </message>
    <message>
        <source>%1 pilot 1, MHz</source>
        <translation>%1 piloto 1, MHz</translation>
    </message>
    <message>
        <source>%1 pilot 2, MHz</source>
        <translation>%1 piloto 2, MHz</translation>
    </message>
    <message>
        <source>%1 level, dBmV</source>
        <translation>%1 nivel, dBmV</translation>
    </message>
    <message>
        <source>%1 level up</source>
        <translation>%1 subir nivel</translation>
    </message>
    <message>
        <source>%1 level down</source>
        <translation>%1 bajar nivel</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Barra de estado</translation>
    </message>
    <message>
        <source>Lamp: generator connected</source>
        <translation>Indicador: generador conectado</translation>
    </message>
    <message>
        <source>Lamp: the generator has not answered since %1</source>
        <translation>Lámpara: el generador no responde desde las %1</translation>
    </message>
    <message>
        <source>Lamp: no generator connected</source>
        <translation>Indicador: ningún generador conectado</translation>
    </message>
    <message>
        <source>Read settings again</source>
        <translation>Leer de nuevo los ajustes</translation>
    </message>
    <message>
        <source>Save settings to file...</source>
        <translation>Guardar ajustes en archivo...</translation>
    </message>
    <message>
        <source>Apply settings from file...</source>
        <translation>Aplicar ajustes desde archivo...</translation>
    </message>
    <message>
        <source>Save settings sheet...</source>
        <translation>Guardar hoja de ajustes...</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Gráfico de bandas</translation>
    </message>
    <message>
        <source>Production line...</source>
        <translation>Línea de producción...</translation>
    </message>
    <message>
        <source>Why is no generator found?</source>
        <translation>¿Por qué no se encuentra ningún generador?</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>Generador</translation>
    </message>
    <message>
        <source>About Tessaline</source>
        <translation>Acerca de Tessaline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>App.ver.: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Encendida</translation>
    </message>
    <message>
        <source>Outside 10.0 to 30.0 dBmV: the level the generator holds</source>
        <translation>Fuera de 10.0 a 30.0 dBmV: el nivel que guarda el generador</translation>
    </message>
    <message>
        <source>%1 Press Enter to send it.</source>
        <translation>%1 Pulse Intro para enviarlo.</translation>
    </message>
    <message>
        <source>%1; what the generator holds is shown</source>
        <translation>%1; se muestra lo que guarda el generador</translation>
    </message>
    <message>
        <source>%1; waiting for the generator&apos;s settings</source>
        <translation>%1; esperando los ajustes del generador</translation>
    </message>
    <message>
        <source>The last change was not confirmed; what the generator holds is shown</source>
        <translation>El último cambio no se confirmó; se muestra lo que guarda el generador</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>No hay ningún generador conectado.</translation>
    </message>
    <message>
        <source>The window works on your simulated bench, not on USB devices.</source>
        <translation>La ventana trabaja con su banco simulado, no con dispositivos USB.</translation>
    </message>
    <message>
        <source>No generator is plugged in there: tessaline-cli simulator show shows the bench, tessaline-cli simulator plug plugs a generator in.</source>
        <translation>Allí no hay ningún generador conectado: tessaline-cli simulator show muestra el banco, tessaline-cli simulator plug conecta un generador.</translation>
    </message>
    <message>
        <source>The generator at %1 did not answer; the one in use stays.</source>
        <translation>El generador en %1 no respondió; se sigue usando el actual.</translation>
    </message>
    <message>
        <source>No generator connected</source>
        <translation>Sin generador</translation>
    </message>
    <message>
        <source>Generator serial: %1 (simulated)</source>
        <translation>N.º de serie del generador: %1 (simulado)</translation>
    </message>
    <message>
        <source>Generator serial: %1</source>
        <translation>N.º de serie del generador: %1</translation>
    </message>
    <message>
        <source>Undo last write</source>
        <translation>Deshacer la última escritura</translation>
    </message>
    <message>
        <source>not sent, Enter sends it</source>
        <translation>no enviado, Intro lo envía</translation>
    </message>
    <message>
        <source>Generator %1 is in use now: what was typed and not sent was put back</source>
        <translation>Ahora se usa el generador %1: lo escrito y no enviado se ha deshecho</translation>
    </message>
    <message>
        <source>Generator %1 is no longer in use: what was decided for it was not done.</source>
        <translation>El generador %1 ya no está en uso: lo decidido para él no se ha hecho.</translation>
    </message>
    <message>
        <source>Nothing more to undo on this generator</source>
        <translation>No queda nada por deshacer en este generador</translation>
    </message>
    <message>
        <source>%1: %2 (the write put %3 there)</source>
        <translation>%1: %2 (la escritura puso %3)</translation>
    </message>
    <message>
        <source>The generator no longer holds what the last write put there; nothing was sent. Changed elsewhere since:
%1</source>
        <translation>El generador ya no tiene lo que puso la última escritura; no se envió nada. Cambiado en otro lugar desde entonces:
%1</translation>
    </message>
    <message>
        <source>Change the TV standard</source>
        <translation>Cambiar la norma de TV</translation>
    </message>
    <message>
        <source>Both pilot pairs will be switched off: the generator takes the new standard with both bands off, each on its first channel. Change the standard?</source>
        <translation>Se apagarán ambos pares de pilotos: el generador adopta la nueva norma con las dos bandas apagadas, cada una en su primer canal. ¿Cambiar la norma?</translation>
    </message>
    <message>
        <source>Do not ask again</source>
        <translation>No volver a preguntar</translation>
    </message>
    <message>
        <source>%1: choose a code for the new channel; nothing was sent yet</source>
        <translation>%1: elija un código para el nuevo canal; aún no se envió nada</translation>
    </message>
    <message>
        <source>Another generator in use</source>
        <translation>Otro generador en uso</translation>
    </message>
    <message>
        <source>Confirmed %1</source>
        <translation>Confirmado %1</translation>
    </message>
    <message>
        <source>%1  Hardware: %2</source>
        <translation>%1  Hardware: %2</translation>
    </message>
    <message>
        <source>%1 generators present; the Generator submenu chooses</source>
        <translation>%1 generadores presentes; el submenú «Generador» elige</translation>
    </message>
    <message>
        <source>Right-click: menu</source>
        <translation>Clic derecho: menú</translation>
    </message>
    <message>
        <source>%1 is on a channel on the generator: the pilots typed and not sent were put back</source>
        <translation>%1: en un canal en el generador; las frecuencias piloto escritas y no enviadas se han deshecho</translation>
    </message>
    <message>
        <source>Recent profiles</source>
        <translation>Perfiles recientes</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Abrir perfil</translation>
    </message>
    <message>
        <source>The production line is running: the profile %1 was not opened.</source>
        <translation>La línea de producción está en marcha: el perfil %1 no se abrió.</translation>
    </message>
    <message>
        <source>No generator is in use: the profile %1 was not opened.</source>
        <translation>No hay ningún generador en uso: el perfil %1 no se abrió.</translation>
    </message>
    <message>
        <source>Compare with profile...</source>
        <translation>Comparar con perfil...</translation>
    </message>
</context>
<context>
    <name>tessaline::uInit</name>
    <message>
        <source>Licence: MIT
Third-party notices: %1</source>
        <translation>Licencia: MIT
Avisos de terceros: %1</translation>
    </message>
    <message>
        <source>Log of --verbose without a console: %1</source>
        <translation>Registro de --verbose sin consola: %1</translation>
    </message>
</context>
</TS>
