<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>The window shows the language chosen from its next start.</source>
        <translation>Окно будет на выбранном языке со следующего запуска.</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Как в системе</translation>
    </message>
</context>
<context>
    <name>Operator</name>
    <message>
        <source>%1 Pilot1</source>
        <translation>%1 Пилот1</translation>
    </message>
    <message>
        <source>%1 Pilot2</source>
        <translation>%1 Пилот2</translation>
    </message>
    <message>
        <source>%1: %2 is out of range</source>
        <translation>%1: %2 вне допустимого диапазона</translation>
    </message>
    <message>
        <source>the field is empty</source>
        <translation>поле пустое</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Нижний диапазон</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Верхний диапазон</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>от %1 до %2 МГц</translation>
    </message>
    <message>
        <source>Error %1 freq.: %2. Type MHz from %3, with &quot;.&quot; or &quot;,&quot; before at most three decimals.</source>
        <translation>Ошибка частоты %1: %2. Введите МГц %3, с «.» или «,» перед не более чем тремя знаками после запятой.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency</source>
        <translation>«%1» — не частота</translation>
    </message>
    <message>
        <source>%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead.</source>
        <translation>%1: %2 МГц вне диапазона %3; вместо этого предлагается ближайшая граница, %4 МГц.</translation>
    </message>
    <message>
        <source>Type dBmV from 10.0 to 30.0 in steps of %1, with &quot;.&quot; or &quot;,&quot; before the decimals.</source>
        <translation>Введите дБмВ от 10.0 до 30.0 с шагом %1, с «.» или «,» перед дробной частью.</translation>
    </message>
    <message>
        <source>%1 Level</source>
        <translation>%1 Уровень</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1: %2. %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a level</source>
        <translation>«%1» — не уровень</translation>
    </message>
    <message>
        <source>%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, is offered instead.</source>
        <translation>%1: %2 дБмВ вне диапазона от 10.0 до 30.0 дБмВ; вместо этого предлагается ближайшая граница, %3 дБмВ.</translation>
    </message>
    <message>
        <source>%1: %2 dBmV is not a level this generator can hold: it sets levels in steps of %3 dBmV.</source>
        <translation>%1: %2 дБмВ — уровень, который этот генератор не может хранить: он задаёт уровни с шагом %3 дБмВ.</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>ТВ-стандарт</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>ничего не выбрано</translation>
    </message>
    <message>
        <source>%1 Channel/Freq</source>
        <translation>%1 Канал/Частота</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>элемент %1</translation>
    </message>
    <message>
        <source>%1 Code</source>
        <translation>%1 Код</translation>
    </message>
    <message>
        <source>%1 dBmV</source>
        <translation>%1 дБмВ</translation>
    </message>
    <message>
        <source>Load frequency list</source>
        <translation>Загрузка списка частот</translation>
    </message>
    <message>
        <source>Data receive complete</source>
        <translation>Данные получены</translation>
    </message>
    <message>
        <source>Data send complete</source>
        <translation>Данные отправлены</translation>
    </message>
    <message>
        <source>Receive device echo complete</source>
        <translation>Эхо устройства получено</translation>
    </message>
    <message>
        <source>Error get device echo</source>
        <translation>Ошибка получения эха устройства</translation>
    </message>
    <message>
        <source>Error get device echo.</source>
        <translation>Ошибка получения эха устройства.</translation>
    </message>
    <message>
        <source>Time out operation.</source>
        <translation>Превышено время ожидания операции.</translation>
    </message>
    <message>
        <source>Operation abandoned.</source>
        <translation>Операция прервана.</translation>
    </message>
    <message>
        <source>Error operation.</source>
        <translation>Ошибка операции.</translation>
    </message>
    <message>
        <source>Error set frequency!</source>
        <translation>Ошибка установки частоты!</translation>
    </message>
    <message>
        <source>- Customized -</source>
        <translation>- Произвольно -</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but this user may not open it. %2</source>
        <translation>%1: генератор виден, но этому пользователю нельзя его открыть. %2</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but it cannot be opened. %2</source>
        <translation>%1: генератор виден, но открыть его не удаётся. %2</translation>
    </message>
    <message>
        <source>%1: the generator %2 answers.</source>
        <translation>%1: генератор %2 отвечает.</translation>
    </message>
    <message>
        <source>%1: a device with the generator&apos;s IDs opens but does not answer as a generator (%2). It may be another board with these generic IDs, or the generator needs plugging in again.</source>
        <translation>%1: устройство с идентификаторами генератора открывается, но не отвечает как генератор (%2). Возможно, это другая плата с такими же общими идентификаторами, или генератор нужно подключить заново.</translation>
    </message>
    <message>
        <source>No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.</source>
        <translation>Устройство 04d8:003f не видно: генератор не подключён, или кабель либо хаб не соединяют его.</translation>
    </message>
    <message>
        <source>%1: the device with the generator&apos;s IDs cannot be opened.</source>
        <translation>%1: устройство с идентификаторами генератора не открывается.</translation>
    </message>
    <message>
        <source>%1: the device has the generator&apos;s IDs but did not answer as a generator.</source>
        <translation>%1: у устройства идентификаторы генератора, но оно не ответило как генератор.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>значение %1</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Аппаратная версия</translation>
    </message>
    <message>
        <source>%1 On/Off</source>
        <translation>%1 Вкл./Выкл.</translation>
    </message>
    <message>
        <source>Written and confirmed</source>
        <translation>Записано и подтверждено</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Генератор не подключён.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; the change was not confirmed.</source>
        <translation>Генератор ответил командой %1 вместо своих настроек; изменение не подтверждено.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; nothing was sent.</source>
        <translation>Генератор ответил командой %1 вместо своих настроек; ничего не отправлено.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; the change was not confirmed.</source>
        <translation>Устройство ответило самим запросом вместо своих настроек: это не генератор; изменение не подтверждено.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; nothing was sent.</source>
        <translation>Устройство ответило самим запросом вместо своих настроек: это не генератор; ничего не отправлено.</translation>
    </message>
    <message>
        <source>The generator&apos;s settings were changed elsewhere since they were read. What it holds now is shown; nothing was sent.</source>
        <translation>Настройки генератора были изменены в другом месте после чтения. Показано то, что в нём сейчас; ничего не отправлено.</translation>
    </message>
    <message>
        <source>The last change was not confirmed. What the generator holds is shown now; nothing was sent.</source>
        <translation>Последнее изменение не подтверждено. Сейчас показано то, что в генераторе; ничего не отправлено.</translation>
    </message>
    <message>
        <source>The generator holds %1 %2; %3 was sent.</source>
        <translation>В генераторе %1 %2; отправлено %3.</translation>
    </message>
    <message>
        <source>The last change was not confirmed</source>
        <translation>Последнее изменение не подтверждено</translation>
    </message>
    <message>
        <source>%1: the device did not answer as a generator.</source>
        <translation>%1: устройство не ответило как генератор.</translation>
    </message>
    <message>
        <source>%1 The arrows step only from a level that can be sent; nothing was sent.</source>
        <translation>%1 Стрелки меняют уровень только от значения, которое можно отправить; ничего не отправлено.</translation>
    </message>
    <message>
        <source>%1: the generator&apos;s code byte %2 is none of the codes 1 to 4; choose a code for the new channel. Nothing was sent.</source>
        <translation>%1: байт кода %2 в генераторе не совпадает ни с одним из кодов 1–4; выберите код для нового канала. Ничего не отправлено.</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 МГц</translation>
    </message>
    <message>
        <source>Generator %1 at %2 is now in use instead of %3.</source>
        <translation>Теперь используется генератор %1 (%2) вместо %3.</translation>
    </message>
    <message>
        <source>Writing to the generator failed: %1</source>
        <translation>Ошибка записи в генератор: %1</translation>
    </message>
    <message>
        <source>The generator is settling after an answer that did not come in time; nothing was sent. Try again in a moment.</source>
        <translation>Генератор приходит в норму после ответа, который не пришёл вовремя; ничего не отправлено. Повторите попытку чуть позже.</translation>
    </message>
    <message>
        <source>last record failed, done again</source>
        <translation>в последней записи — сбой, выполняется повторно</translation>
    </message>
    <message>
        <source>other profile, done again</source>
        <translation>другой профиль, выполняется повторно</translation>
    </message>
    <message>
        <source>confirmed already, done again</source>
        <translation>уже подтверждён, выполняется повторно</translation>
    </message>
    <message>
        <source>confirmed already</source>
        <translation>уже подтверждён</translation>
    </message>
    <message>
        <source>Another program is working with the generator; nothing was sent. Try again in a moment.</source>
        <translation>Другая программа работает с генератором; ничего не отправлено. Повторите попытку чуть позже.</translation>
    </message>
    <message>
        <source>The generator cannot be reserved for this program: %1 Nothing was sent.</source>
        <translation>Не удаётся закрепить генератор за этой программой: %1 Ничего не отправлено.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: в генераторе %2, в профиле %3.</translation>
    </message>
    <message>
        <source>not in plan</source>
        <translation>нет в плане</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tessaline cannot start. %1</source>
        <translation>Tessaline не может запуститься. %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>tessaline::BandChart</name>
    <message>
        <source>Band chart: %1</source>
        <translation>Диаграмма диапазонов: %1</translation>
    </message>
    <message>
        <source>customized frequencies</source>
        <translation>произвольные частоты</translation>
    </message>
    <message>
        <source>no channel</source>
        <translation>нет канала</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>канал %1</translation>
    </message>
    <message>
        <source>channel %1, code %2 (%3)</source>
        <translation>канал %1, код %2 (%3)</translation>
    </message>
    <message>
        <source>no level</source>
        <translation>нет уровня</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Pilot1 %1, Pilot2 %2</source>
        <translation>Пилот1 %1, Пилот2 %2</translation>
    </message>
    <message>
        <source>held by the generator</source>
        <translation>записано в генераторе</translation>
    </message>
    <message>
        <source>shown in the window, not confirmed by the generator</source>
        <translation>показано в окне, генератор не подтвердил</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Диаграмма диапазонов</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz</source>
        <translation>%1 %2 - %3 МГц</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz, off</source>
        <translation>%1 %2 - %3 МГц, выкл.</translation>
    </message>
    <message>
        <source>Solid: held by the generator.  Dashed: shown, not yet confirmed.  Grey: band off.  Keys L, H, B: zoom.</source>
        <translation>Сплошная: в генераторе.  Пунктир: показано, не подтверждено.  Серый: диапазон выкл.  Клавиши L, H, B: масштаб.</translation>
    </message>
    <message>
        <source>Zoom: %1 (key %2)</source>
        <translation>Масштаб: %1 (клавиша %2)</translation>
    </message>
    <message>
        <source>Both bands</source>
        <translation>Оба диапазона</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Нижний диапазон</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Верхний диапазон</translation>
    </message>
    <message>
        <source>%1 on, %2: %3, %4, %5</source>
        <translation>%1 вкл., %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 off, %2: %3, %4, %5</source>
        <translation>%1 выкл., %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, on
%7</source>
        <translation>%1 Пилот%2: %3 МГц
%4
%5
Уровень %6, вкл.
%7</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, off
%7</source>
        <translation>%1 Пилот%2: %3 МГц
%4
%5
Уровень %6, выкл.
%7</translation>
    </message>
</context>
<context>
    <name>tessaline::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Settings (*.json)</source>
        <translation>Настройки (*.json)</translation>
    </message>
    <message>
        <source>Records (*.csv *.jsonl *.xlsx)</source>
        <translation>Журналы (*.csv *.jsonl *.xlsx)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Сохранено в %1.</translation>
    </message>
</context>
<context>
    <name>tessaline::HelpWindow</name>
    <message>
        <source>The menu</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Клавиши</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>The lamp turns amber when the generator in use stops answering. The window reads the generator every 2 seconds, so a change made elsewhere shows within 2 seconds.</source>
        <translation>Лампа становится жёлтой, когда используемый генератор перестаёт отвечать. Окно читает генератор каждые 2 секунды, поэтому изменение, сделанное в другом месте, появляется в течение 2 секунд.</translation>
    </message>
    <message>
        <source>Beside the lamp stand the generator in use, by its serial and hardware, and then what the last action came to.</source>
        <translation>Рядом с лампой показаны используемый генератор (серийный номер и аппаратная версия), а затем результат последнего действия.</translation>
    </message>
    <message>
        <source>Where files go</source>
        <translation>Где хранятся файлы</translation>
    </message>
    <message>
        <source>Settings files, records and settings sheets go where you save them. The window keeps its place and language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli simulator show lists them.</source>
        <translation>Файлы настроек, журналы и листы настроек сохраняются туда, куда вы их сохраните. Окно хранит своё положение и язык в %1. Имитируемые генераторы --simulate находятся в вашей папке времени выполнения; tessaline-cli simulator show показывает их.</translation>
    </message>
    <message>
        <source>Tessaline help</source>
        <translation>Справка Tessaline</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why no generator is found, the generator in use, the language and this help.</source>
        <translation>Щелчок правой кнопкой по окну (или Shift+F10) открывает меню: прочитать настройки снова, сохранить их в файл или применить файл, отменить последнюю запись, лист настроек (PDF), диаграмма диапазонов, производственная линия, почему генератор не найден, используемый генератор, язык и эта справка.</translation>
    </message>
    <message>
        <source>Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production line, F1 opens this help.</source>
        <translation>Tab переходит между элементами; Enter отправляет введённый уровень или пилот-сигнал; стрелки меняют значение списка или уровень с шагом. F5 читает настройки снова, Ctrl+S сохраняет их в файл, Ctrl+O применяет файл, Ctrl+Z отменяет последнюю запись (в поле ввода — набранное там), Ctrl+B открывает диаграмму диапазонов, Esc останавливает производственную линию, F1 открывает эту справку.</translation>
    </message>
    <message>
        <source>The lamp is lime while a generator is in use and red while none is. While none is in use, a click on the status bar tells why no generator is found.</source>
        <translation>Индикатор салатовый, пока используется генератор, и красный, пока его нет. Пока генератор не используется, щелчок по строке состояния объясняет, почему он не найден.</translation>
    </message>
</context>
<context>
    <name>tessaline::OutcomeNotice</name>
    <message>
        <source>Changed elsewhere</source>
        <translation>Изменено в другом месте</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Не подтверждено</translation>
    </message>
    <message>
        <source>No generator</source>
        <translation>Нет генератора</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Не отправлено</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>tessaline::ProductionLineMode</name>
    <message>
        <source>Production line: record file</source>
        <translation>Производственная линия: файл журнала</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The production line was not started: %1</source>
        <translation>Производственная линия не запущена: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>остановлена</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 подтверждён</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 ошибка: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 confirmed</source>
        <translation>готово %1, подтв. %2</translation>
    </message>
    <message>
        <source>%1; plug in a generator</source>
        <translation>%1; подключите генератор</translation>
    </message>
    <message>
        <source>%1; last %2</source>
        <translation>%1; последний %2</translation>
    </message>
    <message>
        <source>Production line</source>
        <translation>Производственная линия</translation>
    </message>
    <message>
        <source>Generators done</source>
        <translation>Обработанные генераторы</translation>
    </message>
    <message>
        <source>Profile: %1
Record: %2</source>
        <translation>Профиль: %1
Журнал: %2</translation>
    </message>
    <message>
        <source>started</source>
        <translation>запущена</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1 пропущен: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The production line stopped: the record is incomplete: %1 is not in it. %2</source>
        <translation>Производственная линия остановлена: журнал неполон, в нём нет %1. %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1: сбой</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Production line: profile, or plan (.csv)</source>
        <translation>Производственная линия: профиль или план (.csv)</translation>
    </message>
    <message>
        <source>Write the profile to each generator? No: each generator is only compared with its profile, and nothing is written.</source>
        <translation>Записать профиль в каждый генератор? Нет: каждый генератор только сравнивается со своим профилем, ничего не записывается.</translation>
    </message>
    <message>
        <source>Generators are plugged in already: %1. Include them in the line?</source>
        <translation>Уже подключены генераторы: %1. Включить их в линию?</translation>
    </message>
    <message>
        <source>%1 left alone: plugged in before the start</source>
        <translation>%1 не тронут: подключён до старта</translation>
    </message>
    <message>
        <source>%1 not in plan</source>
        <translation>%1 нет в плане</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 совпадает</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 отличается</translation>
    </message>
    <message>
        <source>%1 differs: %2</source>
        <translation>%1 отличается: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 match</source>
        <translation>готово %1, совпад. %2</translation>
    </message>
    <message>
        <source>Plan: %1
Record: %2</source>
        <translation>План: %1
Журнал: %2</translation>
    </message>
    <message>
        <source>Rows in the plan: %1, a profile per serial</source>
        <translation>Строк в плане: %1, профиль на каждый серийный номер</translation>
    </message>
    <message>
        <source>Verify only: nothing is written.</source>
        <translation>Только проверка: ничего не записывается.</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileCompare</name>
    <message>
        <source>Compare with profile</source>
        <translation>Сравнить с профилем</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The generator was not compared with %1: %2</source>
        <translation>Генератор не сравнён с %1: %2</translation>
    </message>
    <message>
        <source>The generator holds the profile %1.</source>
        <translation>В генераторе профиль %1.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1; nothing was sent:
%2</source>
        <translation>Генератор отличается от профиля %1; ничего не отправлено:
%2</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileFiles</name>
    <message>
        <source>The settings cannot be saved as a profile: %1</source>
        <translation>Настройки нельзя сохранить как профиль: %1</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>Сохранить настройки в файл</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Не удалось сохранить настройки в %1: %2</translation>
    </message>
    <message>
        <source>Apply settings from file</source>
        <translation>Применить настройки из файла</translation>
    </message>
    <message>
        <source>The settings in %1 were not applied: %2</source>
        <translation>Настройки из %1 не применены: %2</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Открыть профиль</translation>
    </message>
    <message>
        <source>The generator holds the settings in %1 already; nothing was sent.</source>
        <translation>Генератор уже содержит настройки из %1; ничего не отправлено.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: генератор содержит %2; в профиле %3.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1:
%2

Write the profile to it?</source>
        <translation>Генератор отличается от профиля %1:
%2

Записать профиль в него?</translation>
    </message>
</context>
<context>
    <name>tessaline::RecentProfiles</name>
    <message>
        <source>No recent profiles</source>
        <translation>Нет недавних профилей</translation>
    </message>
</context>
<context>
    <name>tessaline::SettingsSheet</name>
    <message>
        <source>Low band</source>
        <translation>Нижний диапазон</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Верхний диапазон</translation>
    </message>
    <message>
        <source>On/off</source>
        <translation>Вкл./выкл.</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
    <message>
        <source>Level (dBmV)</source>
        <translation>Уровень (дБмВ)</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Дата и время</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Путь</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Аппаратная версия</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>ТВ-стандарт</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>Эхо</translation>
    </message>
    <message>
        <source>Pilot1 (MHz)</source>
        <translation>Пилот1 (МГц)</translation>
    </message>
    <message>
        <source>Pilot2 (MHz)</source>
        <translation>Пилот2 (МГц)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>confirmed: the generator&apos;s echo carried every field written</source>
        <translation>подтверждено: эхо генератора содержало все записанные поля</translation>
    </message>
    <message>
        <source>not confirmed: read from the generator; no write of these settings was confirmed by its echo</source>
        <translation>не подтверждено: прочитано из генератора; запись этих настроек не подтверждена его эхом</translation>
    </message>
    <message>
        <source>Tessaline settings sheet</source>
        <translation>Лист настроек Tessaline</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>Невозможно записать %1</translation>
    </message>
    <message>
        <source>%1 could not be completed</source>
        <translation>Не удалось завершить %1</translation>
    </message>
    <message>
        <source>Save settings sheet</source>
        <translation>Сохранить лист настроек</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>No settings sheet was saved: %1</source>
        <translation>Лист настроек не сохранён: %1</translation>
    </message>
    <message>
        <source>Settings sheet: the job</source>
        <translation>Лист настроек: работа</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Объект</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Узел</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Техник</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Примечания</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Программа</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>неизвестно (%1)</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Подпись</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
</context>
<context>
    <name>tessaline::StatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
</context>
<context>
    <name>tessaline::T_frmMain</name>
    <message>
        <source>To try the window without a generator, start it on the simulated bench: tessaline --simulate</source>
        <translation>Чтобы попробовать окно без генератора, запустите его на имитированном стенде: tessaline --simulate</translation>
    </message>
    <message>
        <source>Tessaline (simulated)</source>
        <translation>Tessaline (имитация)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>TV standard:</source>
        <translation>ТВ-стандарт:</translation>
    </message>
    <message>
        <source> Low band &lt; 300MHz </source>
        <translation> НЧ-диапазон &lt; 300МГц </translation>
    </message>
    <message>
        <source> High band &gt; 300MHz </source>
        <translation> ВЧ-диапазон &gt; 300МГц </translation>
    </message>
    <message>
        <source>Channel/Freq:</source>
        <translation>Канал/Част.:</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>Код:</translation>
    </message>
    <message>
        <source>Pilot1, MHz:</source>
        <translation>Пилот1, МГц:</translation>
    </message>
    <message>
        <source>Pilot2, MHz:</source>
        <translation>Пилот2, МГц:</translation>
    </message>
    <message>
        <source>Level, dBmV:</source>
        <translation>Уров., дБмВ:</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>ТВ-стандарт</translation>
    </message>
    <message>
        <source>Changing the standard switches both bands off</source>
        <translation>Смена стандарта выключает оба диапазона</translation>
    </message>
    <message>
        <source>code %1: %2</source>
        <translation>код %1: %2</translation>
    </message>
    <message>
        <source>%1 on/off</source>
        <translation>%1 вкл./выкл.</translation>
    </message>
    <message>
        <source>%1 channel</source>
        <translation>%1 канал</translation>
    </message>
    <message>
        <source>%1 code</source>
        <translation>%1 код</translation>
    </message>
    <message>
        <source>Offsets of the two pilots from the channel: %1</source>
        <translation>Смещения двух пилот-сигналов от канала: %1</translation>
    </message>
    <message>
        <source>%1 pilot 1, MHz</source>
        <translation>%1 пилот 1, МГц</translation>
    </message>
    <message>
        <source>%1 pilot 2, MHz</source>
        <translation>%1 пилот 2, МГц</translation>
    </message>
    <message>
        <source>%1 level, dBmV</source>
        <translation>%1 уровень, дБмВ</translation>
    </message>
    <message>
        <source>%1 level up</source>
        <translation>%1 уровень выше</translation>
    </message>
    <message>
        <source>%1 level down</source>
        <translation>%1 уровень ниже</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>Lamp: generator connected</source>
        <translation>Индикатор: генератор подключён</translation>
    </message>
    <message>
        <source>Lamp: the generator has not answered since %1</source>
        <translation>Лампа: генератор не отвечает с %1</translation>
    </message>
    <message>
        <source>Lamp: no generator connected</source>
        <translation>Индикатор: генератор не подключён</translation>
    </message>
    <message>
        <source>Read settings again</source>
        <translation>Прочитать настройки снова</translation>
    </message>
    <message>
        <source>Save settings to file...</source>
        <translation>Сохранить настройки в файл...</translation>
    </message>
    <message>
        <source>Apply settings from file...</source>
        <translation>Применить настройки из файла...</translation>
    </message>
    <message>
        <source>Save settings sheet...</source>
        <translation>Сохранить лист настроек...</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Диаграмма диапазонов</translation>
    </message>
    <message>
        <source>Production line...</source>
        <translation>Производственная линия...</translation>
    </message>
    <message>
        <source>Why is no generator found?</source>
        <translation>Почему генератор не найден?</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>Генератор</translation>
    </message>
    <message>
        <source>About Tessaline</source>
        <translation>О программе Tessaline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>App.ver.: %1</source>
        <translation>Версия: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Outside 10.0 to 30.0 dBmV: the level the generator holds</source>
        <translation>Вне диапазона 10.0–30.0 дБмВ: уровень, записанный в генераторе</translation>
    </message>
    <message>
        <source>%1 Press Enter to send it.</source>
        <translation>%1 Нажмите Enter, чтобы отправить.</translation>
    </message>
    <message>
        <source>%1; what the generator holds is shown</source>
        <translation>%1; показано то, что в генераторе</translation>
    </message>
    <message>
        <source>%1; waiting for the generator&apos;s settings</source>
        <translation>%1; ожидание настроек генератора</translation>
    </message>
    <message>
        <source>The last change was not confirmed; what the generator holds is shown</source>
        <translation>Последнее изменение не подтверждено; показано то, что в генераторе</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Генератор не подключён.</translation>
    </message>
    <message>
        <source>The window works on your simulated bench, not on USB devices.</source>
        <translation>Окно работает с вашим имитируемым стендом, а не с USB-устройствами.</translation>
    </message>
    <message>
        <source>No generator is plugged in there: tessaline-cli simulator show shows the bench, tessaline-cli simulator plug plugs a generator in.</source>
        <translation>К нему не подключён ни один генератор: tessaline-cli simulator show показывает стенд, tessaline-cli simulator plug подключает генератор.</translation>
    </message>
    <message>
        <source>The generator at %1 did not answer; the one in use stays.</source>
        <translation>Генератор %1 не ответил; остаётся используемый.</translation>
    </message>
    <message>
        <source>No generator connected</source>
        <translation>Нет генератора</translation>
    </message>
    <message>
        <source>Generator serial: %1 (simulated)</source>
        <translation>Серийный номер генератора: %1 (имитация)</translation>
    </message>
    <message>
        <source>Generator serial: %1</source>
        <translation>Серийный номер генератора: %1</translation>
    </message>
    <message>
        <source>Undo last write</source>
        <translation>Отменить последнюю запись</translation>
    </message>
    <message>
        <source>not sent, Enter sends it</source>
        <translation>не отправлено, Enter отправит</translation>
    </message>
    <message>
        <source>Generator %1 is in use now: what was typed and not sent was put back</source>
        <translation>Теперь используется генератор %1: введённое и не отправленное отменено</translation>
    </message>
    <message>
        <source>Generator %1 is no longer in use: what was decided for it was not done.</source>
        <translation>Генератор %1 больше не используется: решённое для него не выполнено.</translation>
    </message>
    <message>
        <source>Nothing more to undo on this generator</source>
        <translation>На этом генераторе больше нечего отменять</translation>
    </message>
    <message>
        <source>%1: %2 (the write put %3 there)</source>
        <translation>%1: %2 (запись установила %3)</translation>
    </message>
    <message>
        <source>The generator no longer holds what the last write put there; nothing was sent. Changed elsewhere since:
%1</source>
        <translation>Генератор больше не содержит того, что установила последняя запись; ничего не отправлено. С тех пор изменено в другом месте:
%1</translation>
    </message>
    <message>
        <source>Change the TV standard</source>
        <translation>Изменить ТВ-стандарт</translation>
    </message>
    <message>
        <source>Both pilot pairs will be switched off: the generator takes the new standard with both bands off, each on its first channel. Change the standard?</source>
        <translation>Обе пары пилотов будут выключены: генератор примет новый стандарт с выключенными диапазонами, каждый на своём первом канале. Изменить стандарт?</translation>
    </message>
    <message>
        <source>Do not ask again</source>
        <translation>Больше не спрашивать</translation>
    </message>
    <message>
        <source>%1: choose a code for the new channel; nothing was sent yet</source>
        <translation>%1: выберите код для нового канала; пока ничего не отправлено</translation>
    </message>
    <message>
        <source>Another generator in use</source>
        <translation>Используется другой генератор</translation>
    </message>
    <message>
        <source>Confirmed %1</source>
        <translation>Подтверждено %1</translation>
    </message>
    <message>
        <source>%1  Hardware: %2</source>
        <translation>%1  Аппар.: %2</translation>
    </message>
    <message>
        <source>%1 generators present; the Generator submenu chooses</source>
        <translation>Генераторов: %1; выбор — в подменю «Генератор»</translation>
    </message>
    <message>
        <source>Right-click: menu</source>
        <translation>Правый клик: меню</translation>
    </message>
    <message>
        <source>%1 is on a channel on the generator: the pilots typed and not sent were put back</source>
        <translation>%1: на генераторе выбран канал; введённые и не отправленные пилот-частоты отменены</translation>
    </message>
    <message>
        <source>Recent profiles</source>
        <translation>Недавние профили</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Открыть профиль</translation>
    </message>
    <message>
        <source>The production line is running: the profile %1 was not opened.</source>
        <translation>Производственная линия работает: профиль %1 не открыт.</translation>
    </message>
    <message>
        <source>No generator is in use: the profile %1 was not opened.</source>
        <translation>Нет используемого генератора: профиль %1 не открыт.</translation>
    </message>
    <message>
        <source>Compare with profile...</source>
        <translation>Сравнить с профилем...</translation>
    </message>
</context>
<context>
    <name>tessaline::uInit</name>
    <message>
        <source>Licence: MIT
Third-party notices: %1</source>
        <translation>Лицензия: MIT
Сведения о сторонних компонентах: %1</translation>
    </message>
    <message>
        <source>Log of --verbose without a console: %1</source>
        <translation>Журнал --verbose без консоли: %1</translation>
    </message>
</context>
</TS>
