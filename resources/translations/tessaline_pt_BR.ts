<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>Language</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The window shows the language chosen from its next start.</source>
        <translation>A janela mostrará o idioma escolhido a partir da próxima inicialização.</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>Como o sistema</translation>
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
        <translation>%1: %2 está fora da faixa</translation>
    </message>
    <message>
        <source>the field is empty</source>
        <translation>o campo está vazio</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Banda baixa</translation>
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
        <translation>Erro na frequência de %1: %2. Digite MHz de %3, com &quot;.&quot; ou &quot;,&quot; antes de no máximo três casas decimais.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a frequency</source>
        <translation>&quot;%1&quot; não é uma frequência</translation>
    </message>
    <message>
        <source>%1: %2 MHz lies outside %3; the nearer limit, %4 MHz, is offered instead.</source>
        <translation>%1: %2 MHz está fora de %3; o limite mais próximo, %4 MHz, é oferecido no lugar.</translation>
    </message>
    <message>
        <source>Type dBmV from 10.0 to 30.0 in steps of %1, with &quot;.&quot; or &quot;,&quot; before the decimals.</source>
        <translation>Digite dBmV de 10.0 a 30.0 em passos de %1, com &quot;.&quot; ou &quot;,&quot; antes das casas decimais.</translation>
    </message>
    <message>
        <source>%1 Level</source>
        <translation>%1 Nível</translation>
    </message>
    <message>
        <source>%1: %2. %3</source>
        <translation>%1: %2. %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a level</source>
        <translation>&quot;%1&quot; não é um nível</translation>
    </message>
    <message>
        <source>%1: %2 dBmV lies outside 10.0 to 30.0 dBmV; the nearer limit, %3 dBmV, is offered instead.</source>
        <translation>%1: %2 dBmV está fora de 10.0 a 30.0 dBmV; o limite mais próximo, %3 dBmV, é oferecido no lugar.</translation>
    </message>
    <message>
        <source>%1: %2 dBmV is not a level this generator can hold: it sets levels in steps of %3 dBmV.</source>
        <translation>%1: %2 dBmV não é um nível que este gerador possa gravar: ele ajusta os níveis em passos de %3 dBmV.</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Padrão de TV</translation>
    </message>
    <message>
        <source>no selection</source>
        <translation>sem seleção</translation>
    </message>
    <message>
        <source>%1 Channel/Freq</source>
        <translation>%1 Canal/Frequência</translation>
    </message>
    <message>
        <source>item %1</source>
        <translation>item %1</translation>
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
        <translation>Carregar lista de frequências</translation>
    </message>
    <message>
        <source>Data receive complete</source>
        <translation>Dados recebidos</translation>
    </message>
    <message>
        <source>Data send complete</source>
        <translation>Dados enviados</translation>
    </message>
    <message>
        <source>Receive device echo complete</source>
        <translation>Eco do dispositivo recebido</translation>
    </message>
    <message>
        <source>Error get device echo</source>
        <translation>Erro ao receber o eco do dispositivo</translation>
    </message>
    <message>
        <source>Error get device echo.</source>
        <translation>Erro ao receber o eco do dispositivo.</translation>
    </message>
    <message>
        <source>Time out operation.</source>
        <translation>Tempo de espera esgotado.</translation>
    </message>
    <message>
        <source>Operation abandoned.</source>
        <translation>Operação abandonada.</translation>
    </message>
    <message>
        <source>Error operation.</source>
        <translation>Erro na operação.</translation>
    </message>
    <message>
        <source>Error set frequency!</source>
        <translation>Erro ao ajustar a frequência!</translation>
    </message>
    <message>
        <source>- Customized -</source>
        <translation>- Personalizado -</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but this user may not open it. %2</source>
        <translation>%1: um gerador é visto, mas este usuário não pode abri-lo. %2</translation>
    </message>
    <message>
        <source>%1: a generator is seen, but it cannot be opened. %2</source>
        <translation>%1: um gerador é visto, mas não pode ser aberto. %2</translation>
    </message>
    <message>
        <source>%1: the generator %2 answers.</source>
        <translation>%1: o gerador %2 responde.</translation>
    </message>
    <message>
        <source>%1: a device with the generator&apos;s IDs opens but does not answer as a generator (%2). It may be another board with these generic IDs, or the generator needs plugging in again.</source>
        <translation>%1: um dispositivo com os IDs do gerador abre, mas não responde como gerador (%2). Pode ser outra placa com esses IDs genéricos, ou o gerador precisa ser reconectado.</translation>
    </message>
    <message>
        <source>No 04d8:003f device is seen: the generator is not plugged in, or its cable or hub does not connect it.</source>
        <translation>Nenhum dispositivo 04d8:003f é visto: o gerador não está conectado, ou o cabo ou hub não o conecta.</translation>
    </message>
    <message>
        <source>%1: the device with the generator&apos;s IDs cannot be opened.</source>
        <translation>%1: o dispositivo com os IDs do gerador não pode ser aberto.</translation>
    </message>
    <message>
        <source>%1: the device has the generator&apos;s IDs but did not answer as a generator.</source>
        <translation>%1: o dispositivo tem os IDs do gerador, mas não respondeu como gerador.</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligada</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligada</translation>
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
        <translation>%1 Ligada/Desligada</translation>
    </message>
    <message>
        <source>Written and confirmed</source>
        <translation>Gravado e confirmado</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Nenhum gerador conectado.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; the change was not confirmed.</source>
        <translation>O gerador respondeu com o comando %1 em vez de suas configurações; a alteração não foi confirmada.</translation>
    </message>
    <message>
        <source>The generator answered with command %1 instead of its settings; nothing was sent.</source>
        <translation>O gerador respondeu com o comando %1 em vez de suas configurações; nada foi enviado.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; the change was not confirmed.</source>
        <translation>O dispositivo respondeu com a própria solicitação em vez de suas configurações: não é um gerador; a alteração não foi confirmada.</translation>
    </message>
    <message>
        <source>The device answered with the request itself instead of its settings: it is no generator; nothing was sent.</source>
        <translation>O dispositivo respondeu com a própria solicitação em vez de suas configurações: não é um gerador; nada foi enviado.</translation>
    </message>
    <message>
        <source>The generator&apos;s settings were changed elsewhere since they were read. What it holds now is shown; nothing was sent.</source>
        <translation>As configurações do gerador foram alteradas em outro lugar desde a leitura. O que ele guarda agora é mostrado; nada foi enviado.</translation>
    </message>
    <message>
        <source>The last change was not confirmed. What the generator holds is shown now; nothing was sent.</source>
        <translation>A última alteração não foi confirmada. O que o gerador guarda é mostrado agora; nada foi enviado.</translation>
    </message>
    <message>
        <source>The generator holds %1 %2; %3 was sent.</source>
        <translation>O gerador guarda %1 %2; foi enviado %3.</translation>
    </message>
    <message>
        <source>The last change was not confirmed</source>
        <translation>A última alteração não foi confirmada</translation>
    </message>
    <message>
        <source>%1: the device did not answer as a generator.</source>
        <translation>%1: o dispositivo não respondeu como gerador.</translation>
    </message>
    <message>
        <source>%1 The arrows step only from a level that can be sent; nothing was sent.</source>
        <translation>%1 As setas só mudam o nível a partir de um que possa ser enviado; nada foi enviado.</translation>
    </message>
    <message>
        <source>%1: the generator&apos;s code byte %2 is none of the codes 1 to 4; choose a code for the new channel. Nothing was sent.</source>
        <translation>%1: o byte de código %2 do gerador não é nenhum dos códigos 1 a 4; escolha um código para o novo canal. Nada foi enviado.</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Generator %1 at %2 is now in use instead of %3.</source>
        <translation>O gerador %1 em %2 está em uso agora em vez de %3.</translation>
    </message>
    <message>
        <source>Writing to the generator failed: %1</source>
        <translation>Falha ao gravar no gerador: %1</translation>
    </message>
    <message>
        <source>The generator is settling after an answer that did not come in time; nothing was sent. Try again in a moment.</source>
        <translation>O gerador está se estabilizando após uma resposta que não chegou a tempo; nada foi enviado. Tente de novo em instantes.</translation>
    </message>
    <message>
        <source>last record failed, done again</source>
        <translation>o último registro falhou, feito de novo</translation>
    </message>
    <message>
        <source>other profile, done again</source>
        <translation>outro perfil, feito de novo</translation>
    </message>
    <message>
        <source>confirmed already, done again</source>
        <translation>já confirmado, feito de novo</translation>
    </message>
    <message>
        <source>confirmed already</source>
        <translation>já confirmado</translation>
    </message>
    <message>
        <source>Another program is working with the generator; nothing was sent. Try again in a moment.</source>
        <translation>Outro programa está trabalhando com o gerador; nada foi enviado. Tente de novo em instantes.</translation>
    </message>
    <message>
        <source>The generator cannot be reserved for this program: %1 Nothing was sent.</source>
        <translation>Não é possível reservar o gerador para este programa: %1 Nada foi enviado.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: o gerador tem %2; o perfil tem %3.</translation>
    </message>
    <message>
        <source>not in plan</source>
        <translation>fora do plano</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tessaline cannot start. %1</source>
        <translation>O Tessaline não pode iniciar. %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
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
        <translation>frequências personalizadas</translation>
    </message>
    <message>
        <source>no channel</source>
        <translation>sem canal</translation>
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
        <translation>sem nível</translation>
    </message>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>Pilot1 %1, Pilot2 %2</source>
        <translation>Piloto1 %1, Piloto2 %2</translation>
    </message>
    <message>
        <source>held by the generator</source>
        <translation>gravado no gerador</translation>
    </message>
    <message>
        <source>shown in the window, not confirmed by the generator</source>
        <translation>mostrado na janela, não confirmado pelo gerador</translation>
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
        <translation>%1 %2 - %3 MHz, desligada</translation>
    </message>
    <message>
        <source>Solid: held by the generator.  Dashed: shown, not yet confirmed.  Grey: band off.  Keys L, H, B: zoom.</source>
        <translation>Contínuo: no gerador.  Tracejado: mostrado, não confirmado.  Cinza: banda desligada.  Teclas L, H, B: zoom.</translation>
    </message>
    <message>
        <source>Zoom: %1 (key %2)</source>
        <translation>Zoom: %1 (tecla %2)</translation>
    </message>
    <message>
        <source>Both bands</source>
        <translation>Ambas as bandas</translation>
    </message>
    <message>
        <source>Low band</source>
        <translation>Banda baixa</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Banda alta</translation>
    </message>
    <message>
        <source>%1 on, %2: %3, %4, %5</source>
        <translation>%1 ligada, %2: %3, %4, %5</translation>
    </message>
    <message>
        <source>%1 off, %2: %3, %4, %5</source>
        <translation>%1 desligada, %2: %3, %4, %5</translation>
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
Nível %6, ligada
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
Nível %6, desligada
%7</translation>
    </message>
</context>
<context>
    <name>tessaline::Dialogs</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Settings (*.json)</source>
        <translation>Configurações (*.json)</translation>
    </message>
    <message>
        <source>Records (*.csv *.jsonl *.xlsx)</source>
        <translation>Registros (*.csv *.jsonl *.xlsx)</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Salvo</translation>
    </message>
    <message>
        <source>Saved to %1.</source>
        <translation>Salvo em %1.</translation>
    </message>
</context>
<context>
    <name>tessaline::HelpWindow</name>
    <message>
        <source>The menu</source>
        <translation>O menu</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Teclas</translation>
    </message>
    <message>
        <source>The status bar</source>
        <translation>A barra de status</translation>
    </message>
    <message>
        <source>The lamp turns amber when the generator in use stops answering. The window reads the generator every 2 seconds, so a change made elsewhere shows within 2 seconds.</source>
        <translation>A lâmpada fica âmbar quando o gerador em uso deixa de responder. A janela lê o gerador a cada 2 segundos, então uma alteração feita em outro lugar aparece em até 2 segundos.</translation>
    </message>
    <message>
        <source>Beside the lamp stand the generator in use, by its serial and hardware, and then what the last action came to.</source>
        <translation>Ao lado da lâmpada aparecem o gerador em uso, com seu número de série e hardware, e depois o resultado da última ação.</translation>
    </message>
    <message>
        <source>Where files go</source>
        <translation>Onde ficam os arquivos</translation>
    </message>
    <message>
        <source>Settings files, records and settings sheets go where you save them. The window keeps its place and language in %1. The simulated generators of --simulate live in your runtime folder; tessaline-cli simulator show lists them.</source>
        <translation>Arquivos de configurações, registros e folhas de configurações ficam onde você os salvar. A janela guarda sua posição e idioma em %1. Os geradores simulados de --simulate ficam na sua pasta de execução; tessaline-cli simulator show os lista.</translation>
    </message>
    <message>
        <source>Tessaline help</source>
        <translation>Ajuda do Tessaline</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ajuda</translation>
    </message>
    <message>
        <source>Right-click the window (or press Shift+F10) for its menu: read the settings again, save them to a file or apply a file, undo the last write, a settings sheet (PDF), the band chart, the production line, why no generator is found, the generator in use, the language and this help.</source>
        <translation>Clique com o botão direito na janela (ou pressione Shift+F10) para abrir o menu: ler as configurações novamente, salvá-las em um arquivo ou aplicar um arquivo, desfazer a última gravação, uma folha de configurações (PDF), o gráfico de bandas, a linha de produção, por que nenhum gerador é encontrado, o gerador em uso, o idioma e esta ajuda.</translation>
    </message>
    <message>
        <source>Tab goes through the controls; Enter sends a typed level or pilot; the arrow keys change a list or step a level. F5 reads the settings again, Ctrl+S saves them to a file, Ctrl+O applies a file, Ctrl+Z undoes the last write (in an edit, the typing there), Ctrl+B opens the band chart, Esc stops the production line, F1 opens this help.</source>
        <translation>Tab percorre os controles; Enter envia um nível ou piloto digitado; as setas mudam uma lista ou o nível em passos. F5 lê as configurações novamente, Ctrl+S as salva em um arquivo, Ctrl+O aplica um arquivo, Ctrl+Z desfaz a última gravação (em um campo, o que foi digitado nele), Ctrl+B abre o gráfico de bandas, Esc para a linha de produção, F1 abre esta ajuda.</translation>
    </message>
    <message>
        <source>The lamp is lime while a generator is in use and red while none is. While none is in use, a click on the status bar tells why no generator is found.</source>
        <translation>O indicador fica verde-limão enquanto um gerador está em uso e vermelho enquanto não há nenhum. Enquanto nenhum está em uso, um clique na barra de status diz por que nenhum gerador é encontrado.</translation>
    </message>
</context>
<context>
    <name>tessaline::OutcomeNotice</name>
    <message>
        <source>Changed elsewhere</source>
        <translation>Alterado em outro lugar</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Não confirmado</translation>
    </message>
    <message>
        <source>No generator</source>
        <translation>Sem gerador</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Não enviado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
</context>
<context>
    <name>tessaline::ProductionLineMode</name>
    <message>
        <source>Production line: record file</source>
        <translation>Linha de produção: arquivo de registro</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The production line was not started: %1</source>
        <translation>A linha de produção não foi iniciada: %1</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>parada</translation>
    </message>
    <message>
        <source>%1 confirmed</source>
        <translation>%1 confirmado</translation>
    </message>
    <message>
        <source>%1 failed: %2</source>
        <translation>%1 falhou: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 confirmed</source>
        <translation>%1 feitos, %2 confirmados</translation>
    </message>
    <message>
        <source>%1; plug in a generator</source>
        <translation>%1; conecte um gerador</translation>
    </message>
    <message>
        <source>%1; last %2</source>
        <translation>%1; último %2</translation>
    </message>
    <message>
        <source>Production line</source>
        <translation>Linha de produção</translation>
    </message>
    <message>
        <source>Generators done</source>
        <translation>Geradores feitos</translation>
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
        <translation>%1 ignorado: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The production line stopped: the record is incomplete: %1 is not in it. %2</source>
        <translation>A linha de produção parou: o registro está incompleto: %1 não consta nele. %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 falhou</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Production line: profile, or plan (.csv)</source>
        <translation>Linha de produção: perfil ou plano (.csv)</translation>
    </message>
    <message>
        <source>Write the profile to each generator? No: each generator is only compared with its profile, and nothing is written.</source>
        <translation>Gravar o perfil em cada gerador? Não: cada gerador é apenas comparado com seu perfil, e nada é gravado.</translation>
    </message>
    <message>
        <source>Generators are plugged in already: %1. Include them in the line?</source>
        <translation>Já há geradores conectados: %1. Incluí-los na linha?</translation>
    </message>
    <message>
        <source>%1 left alone: plugged in before the start</source>
        <translation>%1 não tocado: conectado antes do início</translation>
    </message>
    <message>
        <source>%1 not in plan</source>
        <translation>%1 fora do plano</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 confere</translation>
    </message>
    <message>
        <source>%1 differs</source>
        <translation>%1 difere</translation>
    </message>
    <message>
        <source>%1 differs: %2</source>
        <translation>%1 difere: %2</translation>
    </message>
    <message>
        <source>%1 done, %2 match</source>
        <translation>%1 feitos, %2 conferem</translation>
    </message>
    <message>
        <source>Plan: %1
Record: %2</source>
        <translation>Plano: %1
Registro: %2</translation>
    </message>
    <message>
        <source>Rows in the plan: %1, a profile per serial</source>
        <translation>Linhas do plano: %1, um perfil por número de série</translation>
    </message>
    <message>
        <source>Verify only: nothing is written.</source>
        <translation>Só verificar: nada é gravado.</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileCompare</name>
    <message>
        <source>Compare with profile</source>
        <translation>Comparar com perfil</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The generator was not compared with %1: %2</source>
        <translation>O gerador não foi comparado com %1: %2</translation>
    </message>
    <message>
        <source>The generator holds the profile %1.</source>
        <translation>O gerador tem o perfil %1.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1; nothing was sent:
%2</source>
        <translation>O gerador difere do perfil %1; nada foi enviado:
%2</translation>
    </message>
</context>
<context>
    <name>tessaline::ProfileFiles</name>
    <message>
        <source>The settings cannot be saved as a profile: %1</source>
        <translation>As configurações não podem ser salvas como perfil: %1</translation>
    </message>
    <message>
        <source>Save settings to file</source>
        <translation>Salvar configurações em arquivo</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2</source>
        <translation>Não foi possível salvar as configurações em %1: %2</translation>
    </message>
    <message>
        <source>Apply settings from file</source>
        <translation>Aplicar configurações de arquivo</translation>
    </message>
    <message>
        <source>The settings in %1 were not applied: %2</source>
        <translation>As configurações em %1 não foram aplicadas: %2</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Abrir perfil</translation>
    </message>
    <message>
        <source>The generator holds the settings in %1 already; nothing was sent.</source>
        <translation>O gerador já contém as configurações de %1; nada foi enviado.</translation>
    </message>
    <message>
        <source>%1: the generator holds %2; the profile has %3.</source>
        <translation>%1: o gerador contém %2; o perfil tem %3.</translation>
    </message>
    <message>
        <source>The generator differs from the profile %1:
%2

Write the profile to it?</source>
        <translation>O gerador difere do perfil %1:
%2

Gravar o perfil nele?</translation>
    </message>
</context>
<context>
    <name>tessaline::RecentProfiles</name>
    <message>
        <source>No recent profiles</source>
        <translation>Nenhum perfil recente</translation>
    </message>
</context>
<context>
    <name>tessaline::SettingsSheet</name>
    <message>
        <source>Low band</source>
        <translation>Banda baixa</translation>
    </message>
    <message>
        <source>High band</source>
        <translation>Banda alta</translation>
    </message>
    <message>
        <source>On/off</source>
        <translation>Ligada/desligada</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ligada</translation>
    </message>
    <message>
        <source>off</source>
        <translation>desligada</translation>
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
        <translation>Nível (dBmV)</translation>
    </message>
    <message>
        <source>%1, %2 %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Data e hora</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Número de série</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Padrão de TV</translation>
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
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>confirmed: the generator&apos;s echo carried every field written</source>
        <translation>confirmado: o eco do gerador continha todos os campos gravados</translation>
    </message>
    <message>
        <source>not confirmed: read from the generator; no write of these settings was confirmed by its echo</source>
        <translation>não confirmado: lido do gerador; nenhuma gravação destas configurações foi confirmada pelo eco</translation>
    </message>
    <message>
        <source>Tessaline settings sheet</source>
        <translation>Folha de configurações do Tessaline</translation>
    </message>
    <message>
        <source>%1 cannot be written</source>
        <translation>Não é possível gravar %1</translation>
    </message>
    <message>
        <source>%1 could not be completed</source>
        <translation>Não foi possível concluir %1</translation>
    </message>
    <message>
        <source>Save settings sheet</source>
        <translation>Salvar folha de configurações</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>No settings sheet was saved: %1</source>
        <translation>Nenhuma folha de configurações foi salva: %1</translation>
    </message>
    <message>
        <source>Settings sheet: the job</source>
        <translation>Folha de configurações: o serviço</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>Nó</translation>
    </message>
    <message>
        <source>Technician</source>
        <translation>Técnico</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Observações</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>desconhecido (%1)</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Assinatura</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>tessaline::StatusBar</name>
    <message>
        <source>Status bar</source>
        <translation>Barra de status</translation>
    </message>
</context>
<context>
    <name>tessaline::T_frmMain</name>
    <message>
        <source>To try the window without a generator, start it on the simulated bench: tessaline --simulate</source>
        <translation>Para experimentar a janela sem gerador, inicie-a com a bancada simulada: tessaline --simulate</translation>
    </message>
    <message>
        <source>Tessaline (simulated)</source>
        <translation>Tessaline (simulado)</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desligada</translation>
    </message>
    <message>
        <source>TV standard:</source>
        <translation>Padrão TV:</translation>
    </message>
    <message>
        <source> Low band &lt; 300MHz </source>
        <translation> Banda baixa &lt; 300MHz </translation>
    </message>
    <message>
        <source> High band &gt; 300MHz </source>
        <translation> Banda alta &gt; 300MHz </translation>
    </message>
    <message>
        <source>Channel/Freq:</source>
        <translation>Canal/Freq.:</translation>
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
        <translation>Nível, dBmV:</translation>
    </message>
    <message>
        <source>TV standard</source>
        <translation>Padrão de TV</translation>
    </message>
    <message>
        <source>Changing the standard switches both bands off</source>
        <translation>Mudar o padrão desliga as duas bandas</translation>
    </message>
    <message>
        <source>code %1: %2</source>
        <translation>código %1: %2</translation>
    </message>
    <message>
        <source>%1 on/off</source>
        <translation>%1 ligada/desligada</translation>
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
        <translation>Deslocamentos dos dois pilotos em relação ao canal: %1</translation>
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
        <translation>%1 nível, dBmV</translation>
    </message>
    <message>
        <source>%1 level up</source>
        <translation>%1 aumentar nível</translation>
    </message>
    <message>
        <source>%1 level down</source>
        <translation>%1 diminuir nível</translation>
    </message>
    <message>
        <source>Status bar</source>
        <translation>Barra de status</translation>
    </message>
    <message>
        <source>Lamp: generator connected</source>
        <translation>Indicador: gerador conectado</translation>
    </message>
    <message>
        <source>Lamp: the generator has not answered since %1</source>
        <translation>Lâmpada: o gerador não responde desde %1</translation>
    </message>
    <message>
        <source>Lamp: no generator connected</source>
        <translation>Indicador: nenhum gerador conectado</translation>
    </message>
    <message>
        <source>Read settings again</source>
        <translation>Ler as configurações novamente</translation>
    </message>
    <message>
        <source>Save settings to file...</source>
        <translation>Salvar configurações em arquivo...</translation>
    </message>
    <message>
        <source>Apply settings from file...</source>
        <translation>Aplicar configurações de arquivo...</translation>
    </message>
    <message>
        <source>Save settings sheet...</source>
        <translation>Salvar folha de configurações...</translation>
    </message>
    <message>
        <source>Band chart</source>
        <translation>Gráfico de bandas</translation>
    </message>
    <message>
        <source>Production line...</source>
        <translation>Linha de produção...</translation>
    </message>
    <message>
        <source>Why is no generator found?</source>
        <translation>Por que nenhum gerador é encontrado?</translation>
    </message>
    <message>
        <source>Generator</source>
        <translation>Gerador</translation>
    </message>
    <message>
        <source>About Tessaline</source>
        <translation>Sobre o Tessaline</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>App.ver.: %1</source>
        <translation>Versão: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ligada</translation>
    </message>
    <message>
        <source>Outside 10.0 to 30.0 dBmV: the level the generator holds</source>
        <translation>Fora de 10.0 a 30.0 dBmV: o nível que o gerador guarda</translation>
    </message>
    <message>
        <source>%1 Press Enter to send it.</source>
        <translation>%1 Pressione Enter para enviá-lo.</translation>
    </message>
    <message>
        <source>%1; what the generator holds is shown</source>
        <translation>%1; é mostrado o que o gerador guarda</translation>
    </message>
    <message>
        <source>%1; waiting for the generator&apos;s settings</source>
        <translation>%1; aguardando as configurações do gerador</translation>
    </message>
    <message>
        <source>The last change was not confirmed; what the generator holds is shown</source>
        <translation>A última alteração não foi confirmada; é mostrado o que o gerador guarda</translation>
    </message>
    <message>
        <source>No generator connected.</source>
        <translation>Nenhum gerador conectado.</translation>
    </message>
    <message>
        <source>The window works on your simulated bench, not on USB devices.</source>
        <translation>A janela trabalha com sua bancada simulada, não com dispositivos USB.</translation>
    </message>
    <message>
        <source>No generator is plugged in there: tessaline-cli simulator show shows the bench, tessaline-cli simulator plug plugs a generator in.</source>
        <translation>Não há nenhum gerador conectado nela: tessaline-cli simulator show mostra a bancada, tessaline-cli simulator plug conecta um gerador.</translation>
    </message>
    <message>
        <source>The generator at %1 did not answer; the one in use stays.</source>
        <translation>O gerador em %1 não respondeu; o que está em uso continua.</translation>
    </message>
    <message>
        <source>No generator connected</source>
        <translation>Sem gerador</translation>
    </message>
    <message>
        <source>Generator serial: %1 (simulated)</source>
        <translation>Número de série do gerador: %1 (simulado)</translation>
    </message>
    <message>
        <source>Generator serial: %1</source>
        <translation>Número de série do gerador: %1</translation>
    </message>
    <message>
        <source>Undo last write</source>
        <translation>Desfazer a última gravação</translation>
    </message>
    <message>
        <source>not sent, Enter sends it</source>
        <translation>não enviado, Enter o envia</translation>
    </message>
    <message>
        <source>Generator %1 is in use now: what was typed and not sent was put back</source>
        <translation>O gerador %1 está em uso agora: o que foi digitado e não enviado foi desfeito</translation>
    </message>
    <message>
        <source>Generator %1 is no longer in use: what was decided for it was not done.</source>
        <translation>O gerador %1 não está mais em uso: o que foi decidido para ele não foi feito.</translation>
    </message>
    <message>
        <source>Nothing more to undo on this generator</source>
        <translation>Não há mais nada a desfazer neste gerador</translation>
    </message>
    <message>
        <source>%1: %2 (the write put %3 there)</source>
        <translation>%1: %2 (a gravação colocou %3)</translation>
    </message>
    <message>
        <source>The generator no longer holds what the last write put there; nothing was sent. Changed elsewhere since:
%1</source>
        <translation>O gerador não contém mais o que a última gravação colocou; nada foi enviado. Alterado em outro lugar desde então:
%1</translation>
    </message>
    <message>
        <source>Change the TV standard</source>
        <translation>Alterar o padrão de TV</translation>
    </message>
    <message>
        <source>Both pilot pairs will be switched off: the generator takes the new standard with both bands off, each on its first channel. Change the standard?</source>
        <translation>Os dois pares de pilotos serão desligados: o gerador assume o novo padrão com as duas bandas desligadas, cada uma no seu primeiro canal. Alterar o padrão?</translation>
    </message>
    <message>
        <source>Do not ask again</source>
        <translation>Não perguntar novamente</translation>
    </message>
    <message>
        <source>%1: choose a code for the new channel; nothing was sent yet</source>
        <translation>%1: escolha um código para o novo canal; nada foi enviado ainda</translation>
    </message>
    <message>
        <source>Another generator in use</source>
        <translation>Outro gerador em uso</translation>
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
        <translation>%1 geradores presentes; o submenu “Gerador” escolhe</translation>
    </message>
    <message>
        <source>Right-click: menu</source>
        <translation>Botão direito: menu</translation>
    </message>
    <message>
        <source>%1 is on a channel on the generator: the pilots typed and not sent were put back</source>
        <translation>%1: em um canal no gerador; as frequências piloto digitadas e não enviadas foram desfeitas</translation>
    </message>
    <message>
        <source>Recent profiles</source>
        <translation>Perfis recentes</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>Abrir perfil</translation>
    </message>
    <message>
        <source>The production line is running: the profile %1 was not opened.</source>
        <translation>A linha de produção está em execução: o perfil %1 não foi aberto.</translation>
    </message>
    <message>
        <source>No generator is in use: the profile %1 was not opened.</source>
        <translation>Nenhum gerador em uso: o perfil %1 não foi aberto.</translation>
    </message>
    <message>
        <source>Compare with profile...</source>
        <translation>Comparar com perfil...</translation>
    </message>
</context>
<context>
    <name>tessaline::uInit</name>
    <message>
        <source>Licence: MIT
Third-party notices: %1</source>
        <translation>Licença: MIT
Avisos de terceiros: %1</translation>
    </message>
    <message>
        <source>Log of --verbose without a console: %1</source>
        <translation>Registro de --verbose sem console: %1</translation>
    </message>
</context>
</TS>
