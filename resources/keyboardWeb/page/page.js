// The keyboard's page: it links itself to its device through the program's plugin server (the port
// and this run's token come in the address) and shows what the keyboard reports.
(function () {
  var query = new URLSearchParams(location.search);
  var device = { deviceUUID: query.get('deviceUUID') || '', serialNumber: query.get('serialNumber') || '' };
  var port = query.get('port');
  var token = query.get('token');
  var pages = ['TimeTheme', 'Typing Effect', 'Mini Game', 'Onboard Macros', 'Editable Macro', 'Keyboard'];

  document.getElementById('model').textContent = device.deviceUUID || 'Keyboard';
  document.getElementById('serial').textContent = device.serialNumber;

  function show(id, value) {
    document.getElementById(id).textContent = value === undefined || value === null || value === '' ? '–' : String(value);
  }

  function linked(on) {
    var link = document.getElementById('link');
    link.className = on ? 'on' : 'off';
    link.textContent = on ? 'connected' : 'not connected';
  }

  // A configuration report: "DEVCFG", one byte, then JSON padded with zero bytes.
  function configuration(bytes) {
    if (bytes.length < 8 || String.fromCharCode.apply(null, bytes.slice(0, 6)) !== 'DEVCFG')
      return;
    var text = '';
    for (var i = 7; i < bytes.length; ++i)
      if (bytes[i] !== 0) text += String.fromCharCode(bytes[i]);
    try {
      var report = JSON.parse(text.trim());
      var light = report.led_info || {};
      show('brightness', light.brightness);
      show('mode', light.mode);
      show('speed', light.speed);
      show('style', report.style);
      show('os', report.os);
    } catch (e) {
    }
  }

  function decode(base64) {
    var text = atob(base64 || '');
    var bytes = [];
    for (var i = 0; i < text.length; ++i) bytes.push(text.charCodeAt(i));
    return bytes;
  }

  function connect() {
    if (!port || !token) return;
    var socket = new WebSocket('ws://127.0.0.1:' + port);
    socket.onopen = function () {
      linked(true);
      socket.send(JSON.stringify({ event: 'webConnectDevice', token: token, payload: device }));
    };
    socket.onmessage = function (message) {
      var event;
      try { event = JSON.parse(message.data); } catch (e) { return; }
      if (event.event === 'onDeviceSendToWeb') configuration(decode(event.command));
      else if (event.event === 'changeWebPage') show('page', pages[event.page] || event.page);
    };
    socket.onclose = function () {
      linked(false);
      setTimeout(connect, 2000);
    };
  }

  connect();
})();
