<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>The window shows the language chosen from its next start.</source>
        <translation>下次启动时窗口将使用所选语言。</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>跟随系统</translation>
    </message>
</context>
<context>
    <name>Operator</name>
    <message>
        <source>%1 Pilot1</source>
        <translation>%1 导频1</translation>
    </message>
    <message>
        <source>%1 Pilot2</source>
        <translation>%1 导频2</translation>
    </message>
    <message>
        <source>%1: %2 is out of range</source>
        <translation>%1：%2 超出范围</translation>
    </message>
    <message>
        <source>the field is empty</source>
        <translation>字段为空</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>低频段</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>高频段</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>%1 至 %2 MHz</translation>
    </message>
    <message>
        <source>Error %1 freq.: %2. Type MHz from %3, with &quot;.&quot; or &quot;,&quot; before at most three decimals.</source>
        <translation>%1 频率错误：%2。请输入 %3 的 MHz 值，用“.”或“,”分隔，最多三位小数。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency</source>
        <translation>“%1”不是频率</translation>
    </message>
    <message>
        <source>%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead.</source>
        <translation>%1：%2 MHz 超出 %3；改为建议最近的界限 %4 MHz。</translation>
    </message>
    <message>
        <source>Type dBmV from 10.0 to 30.0 in steps of %1, with &quot;.&quot; or &quot;,&quot; before the decimals.</source>
        <translation>请输入 10.0 至 30.0 的 dBmV 值，步长 %1，用“.”或“,”分隔小数。</translation>
    </message>
    <message>
        <source>%1 Level</source>
        <translation>%1 电平</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1：%2。%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a level</source>
        <translation>“%1”不是电平</translation>
    </message>
    <message>
        <source>%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, is offered instead.</source>
        <translation>%1：%2 dBmV 超出 10.0 至 30.0 dBmV；改为建议最近的界限 %3 dBmV。</translation>
    </message>
    <message>
        <source>%1: %2 dBmV is not a level this generator can hold: it sets levels in steps of %3 dBmV.</source>
        <translation>%1：%2 dBmV 不是该发生器可保存的电平：其电平步长为 %3 dBmV。</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>电视制式</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>%1 Channel/Freq</source>
        <translation>%1 频道/频率</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>第 %1 项</translation>
    </message>
    <message>
        <source>%1 Code</source>
        <translation>%1 代码</translation>
    </message>
    <message>
        <source>%1 dBmV</source>
        <translation>%1 dBmV</translation>
    </message>
    <message>
        <source>Load frequency list</source>
        <translation>加载频率列表</translation>
    </message>
    <message>
        <source>Data receive complete</source>
        <translation>数据接收完成</translation>
    </message>
    <message>
        <source>Data send complete</source>
        <translation>数据发送完成</translation>
    </message>
    <message>
        <source>Receive device echo complete</source>
        <translation>已收到设备回显</translation>
    </message>
    <message>
        <source>Error get device echo</source>
        <translation>获取设备回显出错</translation>
    </message>
    <message>
        <source>Error get device echo.</source>
        <translation>获取设备回显出错。</translation>
    </message>
    <message>
        <source>Time out operation.</source>
        <translation>操作超时。</translation>
    </message>
    <message>
        <source>Operation abandoned.</source>
        <translation>操作已放弃。</translation>
    </message>
    <message>
        <source>Error operation.</source>
        <translation>操作出错。</translation>
    </message>
    <message>
        <source>Error set frequency!</source>
        <translation>设置频率出错！</translation>
    </message>
    <message>
        <source>- Customized -</source>
        <translation>- 自定义 -</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but this user may not open it. %2</source>
        <translation>%1：发现发生器，但当前用户无权打开。%2</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but it cannot be opened. %2</source>
        <translation>%1：发现发生器，但无法打开。%2</translation>
    </message>
    <message>
        <source>%1: the generator %2 answers.</source>
        <translation>%1：发生器 %2 有应答。</translation>
    </message>
    <message>
        <source>%1: a device with the generator&apos;s IDs opens but does not answer as a generator (%2). It may be another board with these generic IDs, or the generator needs plugging in again.</source>
        <translation>%1：具有发生器 ID 的设备可以打开，但没有作为发生器应答（%2）。可能是使用相同通用 ID 的其他板卡，或需要重新插入发生器。</translation>
    </message>
    <message>
        <source>No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.</source>
        <translation>未发现 04d8:003f 设备：发生器未插入，或线缆或集线器未连接好。</translation>
    </message>
    <message>
        <source>%1: the device with the generator&apos;s IDs cannot be opened.</source>
        <translation>%1：无法打开具有发生器 ID 的设备。</translation>
    </message>
    <message>
        <source>%1: the device has the generator&apos;s IDs but did not answer as a generator.</source>
        <translation>%1：设备具有发生器 ID，但没有作为发生器应答。</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>value %1</source>
        <translation>值 %1</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>%1 On/Off</source>
        <translation>%1 开/关</translation>
    </message>
    <message>
        <source>Written and confirmed</source>
        <translation>已写入并确认</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>未连接发生器。</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; the change was not confirmed.</source>
        <translation>发生器以命令 %1 而非其设置应答；更改未得到确认。</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; nothing was sent.</source>
        <translation>发生器以命令 %1 而非其设置应答；未发送任何内容。</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; the change was not confirmed.</source>
        <translation>设备以请求本身而非其设置应答：它不是发生器；更改未得到确认。</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; nothing was sent.</source>
        <translation>设备以请求本身而非其设置应答：它不是发生器；未发送任何内容。</translation>
    </message>
    <message>
        <source>The generator&apos;s settings were changed elsewhere since they were read. What it holds now is shown; nothing was sent.</source>
        <translation>发生器的设置在读取后已被其他地方更改。现显示其当前保存的内容；未发送任何内容。</translation>
    </message>
    <message>
        <source>The last change was not confirmed. What the generator holds is shown now; nothing was sent.</source>
        <translation>上次更改未得到确认。现显示发生器保存的内容；未发送任何内容。</translation>
    </message>
    <message>
        <source>The generator holds %1 %2; %3 was sent.</source>
        <translation>发生器保存的 %1 为 %2；发送的是 %3。</translation>
    </message>
    <message>
        <source>The last change was not confirmed</source>
        <translation>上次更改未得到确认</translation>
    </message>
    <message>
        <source>%1: the device did not answer as a generator.</source>
        <translation>%1：设备没有作为发生器应答。</translation>
    </message>
    <message>
        <source>%1 The arrows step only from a level that can be sent; nothing was sent.</source>
        <translation>%1 箭头只能从可发送的电平开始步进；未发送任何内容。</translation>
    </message>
    <message>
        <source>%1: the generator&apos;s code byte %2 is none of the codes 1 to 4; choose a code for the new channel. Nothing was sent.</source>
        <translation>%1：发生器的代码字节 %2 不是代码 1 至 4 中的任何一个；请为新频道选择代码。未发送任何内容。</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Generator %1 at %2 is now in use instead of %3.</source>
        <translation>现在使用位于 %2 的发生器 %1，而不是 %3。</translation>
    </message>
    <message>
        <source>Writing to the generator failed: %1</source>
        <translation>写入发生器失败：%1</translation>
    </message>
    <message>
        <source>The generator is settling after an answer that did not come in time; nothing was sent. Try again in a moment.</source>
        <translation>发生器在一次未及时到达的应答之后正在恢复稳定；未发送任何内容。请稍后再试。</translation>
    </message>
    <message>
        <source>last record failed, done again</source>
        <translation>上次记录失败，重新处理</translation>
    </message>
    <message>
        <source>other profile, done again</source>
        <translation>配置文件不同，重新处理</translation>
    </message>
    <message>
        <source>confirmed already, done again</source>
        <translation>已确认过，重新处理</translation>
    </message>
    <message>
        <source>confirmed already</source>
        <translation>已确认过</translation>
    </message>
    <message>
        <source>Another program is working with the generator; nothing was sent. Try again in a moment.</source>
        <translation>另一个程序正在使用发生器；未发送任何内容。请稍后再试。</translation>
    </message>
    <message>
        <source>The generator cannot be reserved for this program: %1 Nothing was sent.</source>
        <translation>无法为本程序保留发生器：%1 未发送任何内容。</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1：发生器为 %2；配置文件为 %3。</translation>
    </message>
    <message>
        <source>not in plan</source>
        <translation>不在计划中</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tessaline cannot start. %1</source>
        <translation>Tessaline 无法启动。%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>tessaline::BandChart</name>
    <message>
        <source>Band chart: %1</source>
        <translation>频段图：%1</translation>
    </message>
    <message>
        <source>customized frequencies</source>
        <translation>自定义频率</translation>
    </message>
    <message>
        <source>no channel</source>
        <translation>无频道</translation>
    </message>
    <message>
        <source>channel %1</source>
        <translation>频道 %1</translation>
    </message>
    <message>
        <source>channel %1, code %2 (%3)</source>
        <translation>频道 %1，代码 %2（%3）</translation>
    </message>
    <message>
        <source>no level</source>
        <translation>无电平</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Pilot1 %1, Pilot2 %2</source>
        <translation>导频1 %1，导频2 %2</translation>
    </message>
    <message>
        <source>held by the generator</source>
        <translation>发生器中已保存</translation>
    </message>
    <message>
        <source>shown in the window, not confirmed by the generator</source>
        <translation>窗口中显示，发生器未确认</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>频段图</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz</source>
        <translation>%1 %2 - %3 MHz</translation>
    </message>
    <message>
        <source>%1 %2 - %3 MHz, off</source>
        <translation>%1 %2 - %3 MHz，关</translation>
    </message>
    <message>
        <source>Solid: held by the generator.  Dashed: shown, not yet confirmed.  Grey: band off.  Keys L, H, B: zoom.</source>
        <translation>实线：发生器中已保存。  虚线：已显示，未确认。  灰色：频段关闭。  按键 L、H、B：缩放。</translation>
    </message>
    <message>
        <source>Zoom: %1 (key %2)</source>
        <translation>缩放：%1（按键 %2）</translation>
    </message>
    <message>
        <source>Both bands</source>
        <translation>两个频段</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>低频段</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>高频段</translation>
    </message>
    <message>
        <source>%1 on, %2: %3, %4, %5</source>
        <translation>%1 开，%2：%3，%4，%5</translation>
    </message>
    <message>
        <source>%1 off, %2: %3, %4, %5</source>
        <translation>%1 关，%2：%3，%4，%5</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, on
%7</source>
        <translation>%1 导频%2：%3 MHz
%4
%5
电平 %6，开
%7</translation>
    </message>
    <message>
        <source>%1 Pilot%2: %3 MHz
%4
%5
Level %6, off
%7</source>
        <translation>%1 导频%2：%3 MHz
%4
%5
电平 %6，关
%7</translation>
    </message>
</context>
<context>
    <name>tessaline::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
    <message>
        <source>Settings (*.json)</source>
        <translation>设置 (*.json)</translation>
    </message>
    <message>
        <source>Records (*.csv *.jsonl *.xlsx)</source>
        <translation>记录 (*.csv *.jsonl *.xlsx)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>已保存</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>已保存到 %1。</translation>
    </message>
</context>
<context>
    <name>tessaline::HelpWindow</name>
    <message>
        <source>The menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>按键</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>The lamp turns amber when the generator in use stops answering. The window reads the generator every 2 seconds, so a change made elsewhere shows within 2 seconds.</source>
        <translation>当使用中的发生器停止应答时，指示灯变为琥珀色。窗口每 2 秒读取一次发生器，因此在别处所做的更改会在 2 秒内显示。</translation>
    </message>
    <message>
        <source>Beside the lamp stand the generator in use, by its serial and hardware, and then what the last action came to.</source>
        <translation>指示灯旁边显示使用中的发生器（序列号和硬件版本），其后是上一操作的结果。</translation>
    </message>
    <message>
        <source>Where files go</source>
        <translation>文件位置</translation>
    </message>
    <message>
        <source>Settings files, records and settings sheets go where you save them. The window keeps its place and language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli simulator show lists them.</source>
        <translation>设置文件、记录和设置单保存在您选择的位置。窗口将其位置和语言保存在 %1 中。--simulate 的模拟发生器位于您的运行时文件夹中；tessaline-cli simulator show 可列出它们。</translation>
    </message>
    <message>
        <source>Tessaline help</source>
        <translation>Tessaline 帮助</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why no generator is found, the generator in use, the language and this help.</source>
        <translation>右键单击窗口（或按 Shift+F10）打开菜单：重新读取设置、保存到文件或从文件应用、撤销上次写入、设置单 (PDF)、频段图、生产线、为什么找不到发生器、当前使用的发生器、语言以及本帮助。</translation>
    </message>
    <message>
        <source>Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production line, F1 opens this help.</source>
        <translation>Tab 在控件间切换；Enter 发送输入的电平或导频；方向键更改列表或逐步调整电平。F5 重新读取设置，Ctrl+S 保存到文件，Ctrl+O 应用文件，Ctrl+Z 撤销上次写入（在输入框中则撤销那里的输入），Ctrl+B 打开频段图，Esc 停止生产线，F1 打开本帮助。</translation>
    </message>
    <message>
        <source>The lamp is lime while a generator is in use and red while none is. While none is in use, a click on the status bar tells why no generator is found.</source>
        <translation>使用发生器时指示灯为亮绿色，没有发生器时为红色。没有使用发生器时，单击状态栏可查看为什么找不到发生器。</translation>
    </message>
</context>
<context>
    <name>tessaline::OutcomeNotice</name>
    <message>
        <source>Changed elsewhere</source>
        <translation>已在别处更改</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>未确认</translation>
    </message>
    <message>
        <source>No generator</source>
        <translation>无发生器</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>未发送</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>tessaline::ProductionLineMode</name>
    <message>
        <source>Production line: record file</source>
        <translation>生产线：记录文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The production line was not started: %1</source>
        <translation>生产线未启动：%1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 已确认</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 失败：%2</translation>
    </message>
    <message>
        <source>%1 done, %2 confirmed</source>
        <translation>已完成 %1，已确认 %2</translation>
    </message>
    <message>
        <source>%1; plug in a generator</source>
        <translation>%1；请插入发生器</translation>
    </message>
    <message>
        <source>%1; last %2</source>
        <translation>%1；最近 %2</translation>
    </message>
    <message>
        <source>Production line</source>
        <translation>生产线</translation>
    </message>
    <message>
        <source>Generators done</source>
        <translation>已完成的发生器</translation>
    </message>
    <message>
        <source>Profile: %1
Record: %2</source>
        <translation>配置文件：%1
记录：%2</translation>
    </message>
    <message>
        <source>started</source>
        <translation>已启动</translation>
    </message>
    <message>
        <source>%1 skipped: %2</source>
        <translation>%1 已跳过：%2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>The production line stopped: the record is incomplete: %1 is not in it. %2</source>
        <translation>生产线已停止：记录不完整，其中没有 %1。%2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 失败</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Production line: profile, or plan (.csv)</source>
        <translation>生产线：配置文件或计划 (.csv)</translation>
    </message>
    <message>
        <source>Write the profile to each generator? No: each generator is only compared with its profile, and nothing is written.</source>
        <translation>将配置文件写入每台发生器？否：每台发生器只与其配置文件比较，不写入任何内容。</translation>
    </message>
    <message>
        <source>Generators are plugged in already: %1. Include them in the line?</source>
        <translation>已连接的发生器：%1。是否将它们纳入生产线？</translation>
    </message>
    <message>
        <source>%1 left alone: plugged in before the start</source>
        <translation>%1 未处理：开始前已连接</translation>
    </message>
    <message>
        <source>%1 not in plan</source>
        <translation>%1 不在计划中</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 一致</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 不一致</translation>
    </message>
    <message>
        <source>%1 differs: %2</source>
        <translation>%1 不一致：%2</translation>
    </message>
    <message>
        <source>%1 done, %2 match</source>
        <translation>已完成 %1，一致 %2</translation>
    </message>
    <message>
        <source>Plan: %1
Record: %2</source>
        <translation>计划：%1
记录：%2</translation>
    </message>
    <message>
        <source>Rows in the plan: %1, a profile per serial</source>
        <translation>计划行数：%1，每个序列号一个配置文件</translation>
    </message>
    <message>
        <source>Verify only: nothing is written.</source>
        <translation>仅校验：不写入任何内容。</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileCompare</name>
    <message>
        <source>Compare with profile</source>
        <translation>与配置文件比较</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The generator was not compared with %1: %2</source>
        <translation>发生器未与 %1 比较：%2</translation>
    </message>
    <message>
        <source>The generator holds the profile %1.</source>
        <translation>发生器符合配置文件 %1。</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1; nothing was sent:
%2</source>
        <translation>发生器与配置文件 %1 不一致；未发送任何内容：
%2</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileFiles</name>
    <message>
        <source>The settings cannot be saved as a profile: %1</source>
        <translation>这些设置无法保存为配置文件：%1</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>将设置保存到文件</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>无法将设置保存到 %1：%2</translation>
    </message>
    <message>
        <source>Apply settings from file</source>
        <translation>从文件应用设置</translation>
    </message>
    <message>
        <source>The settings in %1 were not applied: %2</source>
        <translation>%1 中的设置未应用：%2</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>The generator holds the settings in %1 already; nothing was sent.</source>
        <translation>发生器已含有 %1 中的设置；未发送任何内容。</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1：发生器为 %2；配置文件为 %3。</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1:
%2

Write the profile to it?</source>
        <translation>发生器与配置文件 %1 不同：
%2

将配置文件写入发生器？</translation>
    </message>
</context>
<context>
    <name>tessaline::RecentProfiles</name>
    <message>
        <source>No recent profiles</source>
        <translation>没有最近的配置文件</translation>
    </message>
</context>
<context>
    <name>tessaline::SettingsSheet</name>
    <message>
        <source>Low band</source>
        <translation>低频段</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>高频段</translation>
    </message>
    <message>
        <source>On/off</source>
        <translation>开/关</translation>
    </message>
    <message>
        <source>on</source>
        <translation>开</translation>
    </message>
    <message>
        <source>off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>频道</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>代码</translation>
    </message>
    <message>
        <source>Level (dBmV)</source>
        <translation>电平 (dBmV)</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>硬件</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>电视制式</translation>
    </message>
    <message>
        <source>Echo</source>
        <translation>回显</translation>
    </message>
    <message>
        <source>Pilot1 (MHz)</source>
        <translation>导频1 (MHz)</translation>
    </message>
    <message>
        <source>Pilot2 (MHz)</source>
        <translation>导频2 (MHz)</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>消息</translation>
    </message>
    <message>
        <source>confirmed: the generator&apos;s echo carried every field written</source>
        <translation>已确认：发生器回显包含所有已写入字段</translation>
    </message>
    <message>
        <source>not confirmed: read from the generator; no write of these settings was confirmed by its echo</source>
        <translation>未确认：读取自发生器；这些设置的写入均未经其回显确认</translation>
    </message>
    <message>
        <source>Tessaline settings sheet</source>
        <translation>Tessaline 设置单</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>%1 could not be completed</source>
        <translation>无法完成 %1</translation>
    </message>
    <message>
        <source>Save settings sheet</source>
        <translation>保存设置单</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>No settings sheet was saved: %1</source>
        <translation>未保存设置单：%1</translation>
    </message>
    <message>
        <source>Settings sheet: the job</source>
        <translation>设置单：作业</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>站点</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>技术员</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>未知 (%1)</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
</context>
<context>
    <name>tessaline::StatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>状态栏</translation>
    </message>
</context>
<context>
    <name>tessaline::T_frmMain</name>
    <message>
        <source>To try the window without a generator, start it on the simulated bench: tessaline --simulate</source>
        <translation>如需在没有发生器的情况下试用本窗口，请在模拟工作台上启动：tessaline --simulate</translation>
    </message>
    <message>
        <source>Tessaline (simulated)</source>
        <translation>Tessaline（模拟）</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>TV standard:</source>
        <translation>电视制式：</translation>
    </message>
    <message>
        <source> Low band &lt; 300MHz </source>
        <translation> 低频段 &lt; 300MHz </translation>
    </message>
    <message>
        <source> High band &gt; 300MHz </source>
        <translation> 高频段 &gt; 300MHz </translation>
    </message>
    <message>
        <source>Channel/Freq:</source>
        <translation>频道/频率：</translation>
    </message>
    <message>
        <source>Code:</source>
        <translation>代码：</translation>
    </message>
    <message>
        <source>Pilot1, MHz:</source>
        <translation>导频1, MHz：</translation>
    </message>
    <message>
        <source>Pilot2, MHz:</source>
        <translation>导频2, MHz：</translation>
    </message>
    <message>
        <source>Level, dBmV:</source>
        <translation>电平, dBmV：</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>电视制式</translation>
    </message>
    <message>
        <source>Changing the standard switches both bands off</source>
        <translation>更改制式会关闭两个频段</translation>
    </message>
    <message>
        <source>code %1: %2</source>
        <translation>代码 %1：%2</translation>
    </message>
    <message>
        <source>%1 on/off</source>
        <translation>%1 开/关</translation>
    </message>
    <message>
        <source>%1 channel</source>
        <translation>%1 频道</translation>
    </message>
    <message>
        <source>%1 code</source>
        <translation>%1 代码</translation>
    </message>
    <message>
        <source>Offsets of the two pilots from the channel: %1</source>
        <translation>两个导频相对频道的偏移：%1</translation>
    </message>
    <message>
        <source>%1 pilot 1, MHz</source>
        <translation>%1 导频 1，MHz</translation>
    </message>
    <message>
        <source>%1 pilot 2, MHz</source>
        <translation>%1 导频 2，MHz</translation>
    </message>
    <message>
        <source>%1 level, dBmV</source>
        <translation>%1 电平，dBmV</translation>
    </message>
    <message>
        <source>%1 level up</source>
        <translation>%1 电平升高</translation>
    </message>
    <message>
        <source>%1 level down</source>
        <translation>%1 电平降低</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>状态栏</translation>
    </message>
    <message>
        <source>Lamp: generator connected</source>
        <translation>指示灯：发生器已连接</translation>
    </message>
    <message>
        <source>Lamp: the generator has not answered since %1</source>
        <translation>指示灯：发生器自 %1 起未应答</translation>
    </message>
    <message>
        <source>Lamp: no generator connected</source>
        <translation>指示灯：未连接发生器</translation>
    </message>
    <message>
        <source>Read settings again</source>
        <translation>重新读取设置</translation>
    </message>
    <message>
        <source>Save settings to file...</source>
        <translation>将设置保存到文件...</translation>
    </message>
    <message>
        <source>Apply settings from file...</source>
        <translation>从文件应用设置...</translation>
    </message>
    <message>
        <source>Save settings sheet...</source>
        <translation>保存设置单...</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>频段图</translation>
    </message>
    <message>
        <source>Production line...</source>
        <translation>生产线...</translation>
    </message>
    <message>
        <source>Why is no generator found?</source>
        <translation>为什么找不到发生器？</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>发生器</translation>
    </message>
    <message>
        <source>About Tessaline</source>
        <translation>关于 Tessaline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>App.ver.: %1</source>
        <translation>版本：%1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Outside 10.0 to 30.0 dBmV: the level the generator holds</source>
        <translation>超出 10.0 至 30.0 dBmV：发生器中保存的电平</translation>
    </message>
    <message>
        <source>%1 Press Enter to send it.</source>
        <translation>%1 按 Enter 键发送。</translation>
    </message>
    <message>
        <source>%1; what the generator holds is shown</source>
        <translation>%1；显示发生器保存的内容</translation>
    </message>
    <message>
        <source>%1; waiting for the generator&apos;s settings</source>
        <translation>%1；正在等待发生器的设置</translation>
    </message>
    <message>
        <source>The last change was not confirmed; what the generator holds is shown</source>
        <translation>上次更改未得到确认；显示发生器保存的内容</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>未连接发生器。</translation>
    </message>
    <message>
        <source>The window works on your simulated bench, not on USB devices.</source>
        <translation>窗口使用的是您的模拟工作台，而不是 USB 设备。</translation>
    </message>
    <message>
        <source>No generator is plugged in there: tessaline-cli simulator show shows the bench, tessaline-cli simulator plug plugs a generator in.</source>
        <translation>其中没有插入发生器：tessaline-cli simulator show 显示工作台，tessaline-cli simulator plug 插入一个发生器。</translation>
    </message>
    <message>
        <source>The generator at %1 did not answer; the one in use stays.</source>
        <translation>%1 上的发生器没有应答；继续使用当前发生器。</translation>
    </message>
    <message>
        <source>No generator connected</source>
        <translation>无发生器</translation>
    </message>
    <message>
        <source>Generator serial: %1 (simulated)</source>
        <translation>发生器序列号：%1（模拟）</translation>
    </message>
    <message>
        <source>Generator serial: %1</source>
        <translation>发生器序列号：%1</translation>
    </message>
    <message>
        <source>Undo last write</source>
        <translation>撤销上次写入</translation>
    </message>
    <message>
        <source>not sent, Enter sends it</source>
        <translation>未发送，按 Enter 键发送</translation>
    </message>
    <message>
        <source>Generator %1 is in use now: what was typed and not sent was put back</source>
        <translation>现在使用发生器 %1：已输入但未发送的内容已还原</translation>
    </message>
    <message>
        <source>Generator %1 is no longer in use: what was decided for it was not done.</source>
        <translation>发生器 %1 已不再使用：为它决定的操作未执行。</translation>
    </message>
    <message>
        <source>Nothing more to undo on this generator</source>
        <translation>此发生器上没有更多可撤销的操作</translation>
    </message>
    <message>
        <source>%1: %2 (the write put %3 there)</source>
        <translation>%1：%2（写入的是 %3）</translation>
    </message>
    <message>
        <source>The generator no longer holds what the last write put there; nothing was sent. Changed elsewhere since:
%1</source>
        <translation>发生器已不再保存上次写入的内容；未发送任何内容。此后在别处更改：
%1</translation>
    </message>
    <message>
        <source>Change the TV standard</source>
        <translation>更改电视制式</translation>
    </message>
    <message>
        <source>Both pilot pairs will be switched off: the generator takes the new standard with both bands off, each on its first channel. Change the standard?</source>
        <translation>两对导频都将关闭：发生器将采用新制式，两个频段均关闭，各自位于其第一个频道。要更改制式吗？</translation>
    </message>
    <message>
        <source>Do not ask again</source>
        <translation>不再询问</translation>
    </message>
    <message>
        <source>%1: choose a code for the new channel; nothing was sent yet</source>
        <translation>%1：请为新频道选择代码；尚未发送任何内容</translation>
    </message>
    <message>
        <source>Another generator in use</source>
        <translation>正在使用另一台发生器</translation>
    </message>
    <message>
        <source>Confirmed %1</source>
        <translation>已确认 %1</translation>
    </message>
    <message>
        <source>%1  Hardware: %2</source>
        <translation>%1  硬件：%2</translation>
    </message>
    <message>
        <source>%1 generators present; the Generator submenu chooses</source>
        <translation>存在 %1 台发生器；在“发生器”子菜单中选择</translation>
    </message>
    <message>
        <source>Right-click: menu</source>
        <translation>右键单击：菜单</translation>
    </message>
    <message>
        <source>%1 is on a channel on the generator: the pilots typed and not sent were put back</source>
        <translation>%1：发生器上已选定频道；已输入但未发送的导频频率已还原</translation>
    </message>
    <message>
        <source>Recent profiles</source>
        <translation>最近的配置文件</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>打开配置文件</translation>
    </message>
    <message>
        <source>The production line is running: the profile %1 was not opened.</source>
        <translation>生产线正在运行：未打开配置文件 %1。</translation>
    </message>
    <message>
        <source>No generator is in use: the profile %1 was not opened.</source>
        <translation>没有正在使用的发生器：未打开配置文件 %1。</translation>
    </message>
    <message>
        <source>Compare with profile...</source>
        <translation>与配置文件比较...</translation>
    </message>
</context>
<context>
    <name>tessaline::uInit</name>
    <message>
        <source>Licence: MIT
Third-party notices: %1</source>
        <translation>许可证：MIT
第三方声明：%1</translation>
    </message>
    <message>
        <source>Log of --verbose without a console: %1</source>
        <translation>无控制台时 --verbose 的日志：%1</translation>
    </message>
</context>
</TS>
